#pragma once

#include <string>

#include "game/menus/AlbumLayer.h"

namespace yomika {

// The album of the curse records (霊障の記録): one record for each curse mission cleared, from the
// second level's on. Kept in the records menu once built.
class MenuGame2Sub2Layer final : public AlbumLayer {
public:
    static constexpr int kTitleTag = 36;
    static constexpr int kRightArrowTag = 33;
    static constexpr int kLeftArrowTag = 34;
    static constexpr int kEntryViewTag = 35;

    static engine::RefPtr<MenuGame2Sub2Layer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame2Sub2Layer"; }

    bool init();

private:
    MenuGame2Sub2Layer();
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);

    engine::RefPtr<engine::Node> makeEntryView() override;
    void askForPage(int page) override;
};

}  // namespace yomika
