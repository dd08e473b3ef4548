#pragma once

#include <string>

#include "game/menus/AlbumRecordView.h"

namespace yomika {

// The entry view of the curse records, one record at a time.
class MenuGame2Sub2aLayer final : public AlbumRecordView {
public:
    static engine::RefPtr<MenuGame2Sub2aLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame2Sub2aLayer"; }

    bool init();

private:
    MenuGame2Sub2aLayer();
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
