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

// The opening narration, line by line.
inline constexpr const char* openingLines[] = {
    "この人形は【ヨミカ】。",
    "呪いの人形と呼ばれている。",
    "君はヨミカを7日間お世話し、",
    "成仏させなければならない。",
    "では、始めよう",
};

// The others menu, its help pages and the restart page.
inline constexpr const char* othersMenuTitle = "其の他";
inline constexpr const char* helpTitleFormat = "「ヨミカ」とは (%d/11)";
// Help pages 1 to 11; the trailing empty lines keep the first line near the top of the frame.
inline constexpr const char* helpPages[] = {
    "この人形の名前は「ヨミカ」。\n\n君は7日間、この人形をお世話し、成仏させなければならない。\n\n"
    "\n",
    "お世話を怠ると「ヨミカの怨念」が溜まり、100%"
    "になったら君は呪い殺されてしまうだろう。\n\nまずは、"
    "右下のスイッチを押して、電気をつけてみろ。",
    "「ヨミカの怨念」が溜まっていくと、ヨミカはさまざまに変化する。\n\n画面に近づいてきた場合は、下"
    "の「"
    "お世話」メニューから、「手を合わせる」を選び、ボタンを連打せよ。",
    "「お世話」をすると、お世話PTを取得する事が出来る。\n\nまた、1回では満足しない事がある。\nもう"
    "一度"
    "スイッチを押してみろ。\n\n",
    "ヨミカの髪の毛が伸びている場合は、左下の「お世話」ボタンを押し、「髪を切る」を選べ。\n\nそして"
    "、ヨ"
    "ミカの髪の毛をスライドして髪を切れ。",
    "ヨミカが満足すると「ヨミカの怨念」は0%"
    "になる。\nしかし、人形はすぐに変化する。\nお世話を怠らないよう"
    "に気をつけろ。\n\nもう一度スイッチを押せ。\n",
    "ヨミカに引き寄せられて、色んな魂が部屋に現れる。\n\n追い払えば、お世話PTを取得する事が出来る。"
    "\nタ"
    "ップ＆スライドして追い払え。\n",
    "お世話PTが100%になると、ヨミカは成長する。\n\nスイッチを押して確認してみろ。\n\n\n",
    "このようにお世話をするとヨミカが成長していく。\n\n下部メニューの「記録」の「人形の記録」より、"
    "ヨミカ"
    "の成長の記録を見る事が出来る。\n",
    "「ヨミカの怨念」は1時間に10%"
    "減っていく。\nしかし反対に、しばらく放置するとヨミカの変化は大きくなる。"
    "変化が大きい場合は沢山のお世話PTを貰えるので、狙うのも手だ。\n",
    "また、落ちている手紙をヒントに様々な霊障を集めよ。人形を成長させ、霊障を集める事により、ヨミカ"
    "を真"
    "に成仏させることが出来る。\nそうすれば、君は呪いから解放されるだろう。\n",
};
inline constexpr const char* resetQuestion =
    "データをリセットして、\n最初からプレイします。\n\nリセットしますか？";

}  // namespace yomika::text
