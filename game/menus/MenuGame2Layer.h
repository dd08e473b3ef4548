#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/menus/MenuLayer.h"

namespace yomika {

// The records menu (記録): the doll, curse and letter albums. It opens an album on the page
// of its newest unlocked record and is the switchboard of the albums' arrows, which ask it
// for a page. Made once per main scene; closed, it is hidden and shown again by the menu bar.
// A touch beside its buttons builds its buttons again.
class MenuGame2Layer final : public MenuLayer {
public:
    static constexpr int kDollRecordsButtonTag = 9;
    static constexpr int kCurseRecordsButtonTag = 10;
    static constexpr int kLetterRecordsButtonTag = 11;
    static constexpr int kReturnButtonTag = 13;
    static constexpr int kDollAlbumTag = 16;
    static constexpr int kCurseAlbumTag = 17;
    static constexpr int kLetterAlbumTag = 18;
    static constexpr int kAlbumZ = 8;

    static engine::RefPtr<MenuGame2Layer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame2Layer"; }
    ~MenuGame2Layer() override;

    bool init();
    void makeBackGround();
    // The title and the four buttons, in place of any built before.
    void makeSubMenuButton();
    // Takes touches again, the i-mobile call, the buttons.
    void returnLayer();
    // The albums, each on the page of its newest record.
    void subMenuButtonOn1(engine::MenuItem& button);
    void subMenuButtonOn2(engine::MenuItem& button);
    void subMenuButtonOn3(engine::MenuItem& button);
    // Return: posts "returning".
    void subMenuButtonOn5(engine::MenuItem& button);

private:
    enum class Album { doll, curse, letter };

    MenuGame2Layer() : MenuLayer(4) {}
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void on(const char* event, std::function<void()> handler);
    void touchBegan(const engine::Touch& touch) override;
    void openDollAlbum();
    void openCurseAlbum();
    void openLetterAlbum();
    // Shows the album (building it the first time) and posts the page event, if any.
    void openAlbum(Album album, const char* pageEvent);
};

}  // namespace yomika
