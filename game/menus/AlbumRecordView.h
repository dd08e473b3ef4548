#pragma once

#include <functional>
#include <span>
#include <vector>

#include "game/menus/MenuLayer.h"

namespace yomika {

// Where the parts of a record sit in one album's entry view, as window fractions.
struct RecordViewDesign {
    const char* titleFormat;  // takes the entry number
    float titleY;
    const char* picturePattern;  // takes the entry number
    float pictureScale;
    float pictureY;
    const char* framePicture;
    float frameY;
    std::span<const char* const> texts;  // entry 1 first
    // The text's lower-left corner; entries in `lowerTextEntries` sit at `lowerTextY`.
    float textY;
    std::span<const int> lowerTextEntries;
    float lowerTextY;
};

// The entry view of the doll and the curse albums: one record at a time, its title, picture
// and text in a frame, with a return button. Built once by its album and shown again for
// each record; the record to show is chosen by the entry's event.
class AlbumRecordView : public MenuLayer {
public:
    static constexpr int kTitleTag = 18;
    static constexpr int kPictureTag = 16;
    static constexpr int kTextTag = 19;
    static constexpr int kCloseButtonTag = 13;
    static constexpr int kRecordZ = 9;

    ~AlbumRecordView() override;

    // The record shown, 0 before the first.
    [[nodiscard]] int shownEntry() const { return shownEntry_; }
    // Shows entry n (from 1) alone.
    void makeMenulv(int entry);
    void subMenuButtonOn5(engine::MenuItem& button);

protected:
    explicit AlbumRecordView(const RecordViewDesign& design) : design_(design) {}

    void setUpView();
    void makeBackGround();
    void on(const char* event, std::function<void()> handler);

private:
    void clearRecord();

    const RecordViewDesign& design_;
    int shownEntry_ = 0;
    std::vector<engine::Node*> record_;
};

}  // namespace yomika
