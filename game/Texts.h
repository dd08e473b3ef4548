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

}  // namespace yomika::text
