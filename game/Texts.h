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

// The launch, when the saved game is there but cannot be read yet (a full disk, a file held
// by another program).
inline constexpr const char* savedGameUnreadNotice =
    "セーブデータを読み込めません。\n読み込めるようになるまでお待ちください。";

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

// The records menu and its albums. Page titles take the page number.
inline constexpr const char* recordsMenuTitle = "記録";
inline constexpr const char* dollAlbumPageFormat = "人形の記録(%d/4)";
inline constexpr const char* curseAlbumPageFormat = "霊障の記録(%d/3)";
inline constexpr const char* letterAlbumPageFormat = "手紙の記録(%d/3)";
// The entry views' titles take the entry number.
inline constexpr const char* dollRecordTitleFormat = "「人形の記録%d」";
inline constexpr const char* curseRecordTitleFormat = "「霊障の記録%d」";

// The doll records, entry 1 first. The empty lines at the end keep the first line near the
// top of the frame: the caption grows upwards from its lower-left corner.
inline constexpr const char* dollRecords[] = {
    "ヨミカ。\n古い日本人形。\n\n持つ者に呪いをもたらすと言われている。\n\n",
    "ヨミカはある名家の長女に、代々受け継がれてきた。\n\nヨミカには、彼女たちと揃いの着物が着せられ"
    "ている。\n\n",
    "ヨミカを所有していた名家は没落し、\nその末裔は現在では消息不明である。\n\n\n\n",
    "ヨミカには、髪が伸びる、血の涙を流すなど、普通の人形では見られない現象が起きる。\n\n\n\n",
    "表情が変わる、全く違う顔になるという現象も報告されている。\n\n見た者の感情が表れているのだとい"
    "う意見もある。\n\n",
    "ラップ音、不可解な染みの出現等、ヨミカは部屋全体にも影響を与えている。\n\n\n\n",
    "ヨミカの呪いは、アプリを通してあなたにどう影響するだろうか。\n\n\n\n\n",
    "ヨミカは大正時代の人形師・大和屋の遺作という説が濃厚である。\n\n\n\n\n",
    "大和屋の作った人形は、生きているかのような表情を持つと言われた。\n\n\n\n\n",
    "人形に魅せられたある名家の当主は、娘のためにヨミカを家に迎え入れた。\n\n\n\n",
    "娘は、まるで姉妹のようにヨミカを慈しんだ。\n\nたくさんの愛情を受けたヨミカは「生き人形」となっ"
    "た。\n\n",
    "そしてある日、ヨミカは打ち捨てられた。\n\n\n\n\n",
    "日本人形には、子供の難を代わりに引き受ける「身代わり人形」という役割があった。\n\n\n\n",
    "ヨミカは長い間、子供たちの難を一身に引き受けてきた。\n\n血を流し、首が落ち、ぼろぼろに汚れたヨ"
    "ミカは、ついに人から顧みられなくなった。\n",
    "ヨミカの花言葉は「復讐」。\n\n\n\n\n\n",
    "もうひとつの花言葉は――「満足」。\n\n\n\n\n\n",
};

// The curse records: what happened to the doll's owners, in their own words, entry 1 first.
inline constexpr const char* curseRecords[] = {
    "指先が何だかチクチクするな、と思っていたんです。\n見ると、細い黒髪が指に何重にも巻きついていま"
    "した。\n私の髪は、茶色なのに。",
    "古びた人形を物置で見つけて、懐かしくなりました。\n子供の頃、大切にしていた人形です。\nでも私は"
    "、この人形を捨てたはずでした。\n\n",
    "朝起きると、目が痛くて開けないんです。\nやっと開いた目で鏡を見ると、\n頬に赤い筋が何本も流れて"
    "いました。\n泣いた覚えなんて、ないのに。\n",
    "家に帰ってきた瞬間、ゾッとしました。\n部屋の中が、出かける前と少しだけ違うんです。\n椅子の向き"
    "、カーテンの隙間、\nそれから、人形の顔の向き。\n\n誰か、いるんでしょうか。\n",
    "疲れているのでしょうか、熱を出してしまいました。\n眠っていると、冷たい小さな手が額に触れるんで"
    "す。\n看病してくれる人なんて、この家にはいないのに。\n",
    "寝苦しい夜です。私は、暗闇の中で時計の音を聞いていました。\nカチ、カチ、カチ。\nふと、その音が"
    "止まりました。\nかわりに聞こえてきたのは、畳を擦る足音でした。\n",
    "「うしろの正面だあれ？」\n耳元で、子供の声が歌っていました。\n振り向いてはいけない気がして、\n"
    "私は朝までじっと目を閉じていました。",
    "不気味な事が続いたので、部屋の掃除をする事にしました。\n棚の裏から、古い写真が一枚出てきました"
    "。\n知らない家族が、人形を囲んで写っています。\n全員の顔が、黒く塗りつぶされていました。\n",
    "さっきから見られているようなんです。\n振り返っても、誰もいません。\nただ、人形の目だけが、\nい"
    "つもこちらを向いているんです。",
    "玄関のドアを開けた瞬間、目の前を何かが横切りました。\n小さな影で、着物の袖のようなものが見えま"
    "した。\n影は、廊下の奥へ消えていきました。\nその先にあるのは、人形を置いた部屋だけです。\n\n",
    "タスケテ。そう書いたメモが部屋に落ちていました。\n震えた字は、私の筆跡によく似ていました。\nで"
    "も、そんなものを書いた覚えはありません。\n",
};

// The help-call menu and its pages.
inline constexpr const char* helpCallTitle = "助けを呼ぶ";
inline constexpr const char* sutraTitle = "御経を唱える";
inline constexpr const char* twitterHelpInfo =
    "「助けを呼ぶ」事によって、お世話PTを取得＆「よみかの怨念」を0%"
    "にし、ゲームオーバーを回避する事が出来ます。\n\n※「助けを呼ぶ」とtwitterに自動的に投稿されます"
    "。\n※1日1回のみ「助けを呼ぶ」事ができます。";
inline constexpr const char* facebookHelpInfo =
    "「助けを呼ぶ」事によって、お世話PTを取得＆「よみかの怨念」を0%"
    "にし、ゲームオーバーを回避する事が出来ます。\n\n※「助けを呼ぶ」とFacebookに自動的に投稿されま"
    "す。\n※1日1回のみ「助けを呼ぶ」事ができます。";
inline constexpr const char* sutraHelpInfo =
    "「お経を唱える」と、お世話PTを大きく取得＆「ヨミカの怨念」を0%"
    "にし、ゲームオーバーを回避する事が出来ます。";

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
