#pragma once

namespace yomika::text {

// Every text the player reads, once. Formats take the number printf-style.

// The head-up display.
inline constexpr const char* gaugeTitle = "ヨミカの怨念";
inline constexpr const char* grudgeFormat = "%d％";
// Shown while the refilled gauge slides home; the half-width sign is the game's own.
inline constexpr const char* grudgeRefilled = "0%";
inline constexpr const char* levelFormat = "お世話レベル：%d";
inline constexpr const char* nextLevelFormat = "次のレベルまで　後%d％";

// The doll's replies.
inline constexpr const char* goodMessage = "人形は満足したようだ。";
inline constexpr const char* noGoodMessage = "そのお世話では不満のようだ";
inline constexpr const char* normalMessage = "お世話の必要はないようだ";
inline constexpr const char* continueMessage = "人形はまだ満足していないようだ。";
inline constexpr const char* missionClearMessage = "霊障アルバムに追加されたようだ。";
inline constexpr const char* levelUpMessage = "ヨミカが成長したようだ。";

// The notice pop-ups.
inline constexpr const char* noTwitterNotice = "Twitterの設定がされていません";
inline constexpr const char* twitterReleasedNotice = "Twitterの設定を解除しました";
inline constexpr const char* noFacebookNotice = "Facebookの設定がされていません";
inline constexpr const char* postFailedNotice = "投稿ができません。\n設定を見直してください。";
inline constexpr const char* tooSoonNotice = "投稿できません。\n時間を置いてから投稿してください";

// Menu titles.
inline constexpr const char* careMenuTitle = "お世話をする";

// --- The endings' narration ------------------------------------------------------------------
// Ending 1.
inline constexpr const char* ending1Line1 = "ヨミカは成仏できなかった。";
inline constexpr const char* twoEndingsLeft =
    "結末はあと2つ。　";  // ends with an ideographic space
inline constexpr const char* anotherChoice = "別の選択をしていれば、";
inline constexpr const char* anotherPath = "違う道が開けたのかもしれない。";
// Ending 2.
inline constexpr const char* ending2Line1 = "君のおかげで";
inline constexpr const char* ending2Line2 = "ヨミカは解放された。";
inline constexpr const char* ending2Line3 = "しかし、ヨミカの身代わり";
inline constexpr const char* ending2Line4 = "となった君は、";
inline constexpr const char* ending2Line5 = "ヨミカとしてここに";
inline constexpr const char* ending2Line6 = "居続けなければならない。";
inline constexpr const char* ending2Line7 = "かごめかごめ──";
inline constexpr const char* ending2Line8 = "籠の中の鳥は、君だ。";
// Ending 3.
inline constexpr const char* congratulations = "おめでとう";
inline constexpr const char* laidToRest = "ヨミカは成仏したようだ";
inline constexpr const char* ending3Line1 = "・・・しかし、君が成仏させたのは";
inline constexpr const char* ending3Line2 = "ヨミカの一部に過ぎない。";
inline constexpr const char* ending3Line3 = "アプリと一体化したヨミカは、";
inline constexpr const char* ending3Line4 = "ダウンロードされるたびに、";
inline constexpr const char* ending3Line5 = "プレイされるたびに増殖し続けている。";
inline constexpr const char* ending3Line6 = "どこにでもヨミカはいる。";
inline constexpr const char* ending3Line7 = "いつでもヨミカはそこにいる。";
inline constexpr const char* ending3Line8 = "怖いだろうか？";
inline constexpr const char* ending3Line9 = "君が望んでいたのは、";
inline constexpr const char* ending3Line10 = "恐怖だったはずだ。";
inline constexpr const char* ending3Line11 = "だからワタシは";

}  // namespace yomika::text
