#pragma once

#include <string>
#include <vector>

#include "game/menus/MenuLayer.h"

namespace yomika {

// The entry view of the letter records: the letter's picture alone, and OK. It also carries
// the seventh curse: while that curse waits, the third letter shows a strange mark, and a
// touch anywhere on the letter but OK sets the curse off in the room.
class MenuGame2Sub3aLayer final : public MenuLayer {
public:
    static constexpr int kPictureTag = 16;
    static constexpr int kCloseButtonTag = 13;
    static constexpr int kMission7ObjectTag = 21;
    static constexpr int kPictureZ = 9;
    static constexpr int kMission7ObjectZ = 10;
    // The letter whose picture carries the seventh curse.
    static constexpr int kCursedLetter = 3;

    static engine::RefPtr<MenuGame2Sub3aLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame2Sub3aLayer"; }
    ~MenuGame2Sub3aLayer() override;

    bool init();
    void makeBackGround();
    // Shows letter n (from 1) alone.
    void makeMenulv(int letter);
    void subMenuButtonOn5(engine::MenuItem& button);
    [[nodiscard]] int shownEntry() const { return shownEntry_; }

private:
    MenuGame2Sub3aLayer() = default;
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    void touchBegan(const engine::Touch& touch) override;
    void clearLetter();

    int shownEntry_ = 0;
    std::vector<engine::Node*> letter_;
};

}  // namespace yomika
