#pragma once

#include <functional>
#include <string>

#include "game/menus/MenuLayer.h"

namespace yomika {

// The help pages 「ヨミカ」とは (1/11) … (11/11): one layout, a picture and a text per page.
// The others menu keeps them and leads from one to the next with the arrows; the tutorial
// shows them one at a time in the room, without arrows, with a forward button that tells
// the room to go on. Page 11 ends the tutorial.
class HelpPageLayer : public MenuLayer {
public:
    static constexpr int kPages = 11;
    static constexpr int kPictureTag = 16;
    static constexpr int kFrameTag = 16;
    static constexpr int kCloseButtonTag = 13;
    static constexpr int kRightArrowTag = 14;
    static constexpr int kLeftArrowTag = 15;
    static constexpr int kTitleTag = 17;
    // The page whose forward button tells the player that the doll soon wants again: the
    // first outbreak after the tutorial comes this many seconds after the last care.
    static constexpr int kOutbreakPage = 6;
    static constexpr int kTutorialOutbreakSeconds = 60;

    // Page 1 to 11; null for another number.
    static engine::RefPtr<HelpPageLayer> create(int page);
    // A page the tutorial shows in the room: nothing finds it again once closed, so it
    // leaves the room then, and tells the tutorial.
    static engine::RefPtr<HelpPageLayer> createForTutorial(int page, std::function<void()> closed);
    [[nodiscard]] std::string className() const override;
    [[nodiscard]] int page() const { return page_; }

    bool init();
    void makeBackGround();
    // Title, picture, frame, text and the close button the tutorial calls for.
    void makeSubMenuButton();
    void makeArrow();
    // Takes touches again and builds the page anew (without arrows).
    void returnLayer();
    void ArrowL(engine::MenuItem& button);
    void ArrowR(engine::MenuItem& button);
    // The close or forward button.
    void subMenuButtonOn5(engine::MenuItem& button);

    // The events by which the others menu opens page k, and after that has it add its
    // arrows or rebuild itself.
    static void postOpen(int page);
    static void postMakeArrow(int page);
    static void postReturnLayer(int page);

protected:
    explicit HelpPageLayer(int page) : page_(page) {}

private:
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void subscribeToOwnEvents();
    void leaveTo(int page);

    int page_;
    bool forTutorial_ = false;
    std::function<void()> tutorialClosed_;
};

// Each page under its own name, as the others menu and the tutorial know them.
template <int Page>
class HelpPage final : public HelpPageLayer {
    static_assert(Page >= 1 && Page <= kPages);

public:
    static engine::RefPtr<HelpPage> create() { return createWithSetUp(new HelpPage()); }

private:
    HelpPage() : HelpPageLayer(Page) {}
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

using MenuGame4Sub1Layer = HelpPage<1>;
using MenuGame4Sub1aLayer = HelpPage<2>;
using MenuGame4Sub1bLayer = HelpPage<3>;
using MenuGame4Sub1cLayer = HelpPage<4>;
using MenuGame4Sub1dLayer = HelpPage<5>;
using MenuGame4Sub1eLayer = HelpPage<6>;
using MenuGame4Sub1fLayer = HelpPage<7>;
using MenuGame4Sub1gLayer = HelpPage<8>;
using MenuGame4Sub1hLayer = HelpPage<9>;
using MenuGame4Sub1iLayer = HelpPage<10>;
using MenuGame4Sub1jLayer = HelpPage<11>;

}  // namespace yomika
