#pragma once

#include <string>

#include "game/menus/AlbumRecordView.h"

namespace yomika {

// The entry view of the doll records, one record at a time.
class MenuGame2Sub1aLayer final : public AlbumRecordView {
public:
    static engine::RefPtr<MenuGame2Sub1aLayer> create();
    static engine::RefPtr<engine::Scene> scene();
    [[nodiscard]] std::string className() const override { return "MenuGame2Sub1aLayer"; }

    bool init();

private:
    MenuGame2Sub1aLayer();
    template <class T>
    friend engine::RefPtr<T> createWithSetUp(T*);
};

}  // namespace yomika
