#pragma once

#include <string>

#include "game/menus/AlbumLayer.h"

namespace yomika {

// The album of the doll records (人形の記録): one record for each level the doll has grown to, and
// the last for the third ending. Kept in the records menu once built.
class MenuGame2Sub1Layer final : public AlbumLayer {
public:
    static constexpr int kTitleTag = 34;
    static constexpr int kRightArrowTag = 31;
    static constexpr int kLeftArrowTag = 32;
    static constexpr int kEntryViewTag = 33;

    static engine::RefPtr<MenuGame2Sub1Layer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame2Sub1Layer"; }

    bool init();

private:
    MenuGame2Sub1Layer();
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    engine::RefPtr<engine::Node> makeEntryView() override;
    void askForPage(int page) override;
};

}  // namespace yomika
