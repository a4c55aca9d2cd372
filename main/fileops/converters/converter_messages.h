// The messages of the converter binding (UTF-8 here; shown as CP932).
#pragma once

namespace converter_texts {
inline constexpr const char* kCaption = "外部ファイル形式";
inline constexpr const char* kNotInstalled =
    "下記の専用プログラムが組み込まれていません。\n%s\nアップデートをかけてください。";
inline constexpr const char* kLoadFailed = "下記の専用プログラム読込みに失敗しました。\n%s";
inline constexpr const char* kLoadFailedOnRead = "!下記の専用プログラム読込みに失敗しました。\n%s";
inline constexpr const char* kFreeFailed = "専用プログラムの開放に失敗しました。";
inline constexpr const char* kUnsupported = "対応ファイルでないファイルが指定されました\n%s\n%s";
inline constexpr const char* kSameType = "同じタイプの変換が指定されました\n%s\n%s";
// The converter could not take the file whole: cut short or damaged.
inline constexpr const char* kReadPartially =
    "下記のファイルは途中で切れているか壊れているため、読み込めた部分だけを開きました。\n%s\n"
    "上書き保存すると、読み込めなかった部分は失われます。";
// The engine left block references unexpanded (their expansion would pass
// what the drawing's size allows); the work file it hands over has no
// block references, so they are not in the drawing the program opens.
inline constexpr const char* kBlocksUnexpanded =
    "下記の図面のブロック参照の一部は、展開すると図面の大きさに対して大きくなりすぎるため、"
    "読み込みませんでした。\n%s\n上書き保存すると、それらのブロック参照は失われます。";
// Entities of the file carried other programs' extended data (XDATA),
// which the drawing has no place for: it opened without it.
inline constexpr const char* kExtendedDataNotRead =
    "下記の図面の図形には他のプログラムの拡張データ（XDATA）がありましたが、読み込めませんでした。\n%s\n"
    "上書き保存すると、拡張データは失われます。";
// The engine left out lines and curves of no size (a line of no length,
// a circle of no radius), which show nothing.
inline constexpr const char* kEmptyShapesLeftOut =
    "下記の図面にあった大きさのない図形（長さのない線、半径のない円など）は、読み込みませんでした。\n%s\n"
    "上書き保存すると、それらの図形は失われます。";
// Entities of the file were of kinds the drawing has no records for
// (proxy entities, 3D solids ...): it opened without them.
inline constexpr const char* kEntitiesNotRead =
    "下記の図面には、このプログラムでは扱えない種類の図形（プロキシ図形、3D ソリッドなど）があり、"
    "それらを除いて開きました。\n%s\n"
    "上書き保存すると、それらの図形は失われます（DWG ファイルを同じ版の DWG 形式で保存するときは、書き戻せるものを元のまま残します）。";
// The same of the program's own DXF reader, which counts them: the count
// (%s) and the file.
inline constexpr const char* kExtendedDataNotReadCounted =
    "下記の図面の図形のうち %s 個には他のプログラムの拡張データ（XDATA）がありましたが、読み込めませんでした。\n%s\n"
    "上書き保存すると、拡張データは失われます。";
// The engine wrote the file without the records its format or version
// cannot hold (the drawing on screen keeps them).
inline constexpr const char* kSavedWithout =
    "下記のファイルの形式では書けない図形があったため、それらを省いて保存しました。\n%s\n"
    "画面の図面には残っています。";
// An archive the engine wrote lacks some of the files the drawing names
// (their records keep their paths).
inline constexpr const char* kSavedWithoutFiles =
    "下記のファイルに、図面が参照するファイルの一部を入れられませんでした（見つからない、読めない、種類が違う、"
    "または大きすぎるファイル）。\n%s";
// The format has no place for the drawing's layer names.
inline constexpr const char* kSavedWithoutNames =
    "下記のファイルの形式ではレイヤ名を保存できないため、レイヤ名を省いて保存しました。\n%s\n"
    "画面の図面には残っています。";
// The engine wrote the file without what the open of the drawing could
// not keep: other programs' extended data (not in the drawing at all), true
// colours of lines (kept as their nearest colour numbers), widths that
// change along polylines, line weights and line-type scales the drawing
// could not hold.
inline constexpr const char* kSavedWithoutOpenLosses =
    "下記のファイルには、図面を開いたときに保持できなかった他のプログラムの拡張データ（XDATA）や"
    "線のトゥルーカラー、途中で変わるポリラインの幅などを、元のとおりには書き出していません。\n%s\n"
    "それらは画面の図面にもありません（トゥルーカラーは近い色番号、線の太さは近い太さになっています）。";
// Both: the records left out, and after them what the open could not keep.
inline constexpr const char* kSavedWithoutRecordsAndOpenLosses =
    "下記のファイルの形式では書けない図形があったため、それらを省いて保存しました。\n%s\n"
    "画面の図面には残っています。\n"
    "図面を開いたときに保持できなかった他のプログラムの拡張データ（XDATA）や線のトゥルーカラー、"
    "途中で変わるポリラインの幅なども、元のとおりには書き出していません。";
// The format or its version has no place for properties of figures the
// drawing holds (line weights, line-type scales, polyline widths, true
// colours of outlines): the file was written without them.
inline constexpr const char* kSavedWithoutProperties =
    "下記のファイルの形式（版）では保存できない図形の属性（線の太さ・線種の尺度・ポリラインの幅・"
    "トゥルーカラーなど）があったため、それらを省いて保存しました。\n%s\n画面の図面には残っています。";
// The format holds fewer colours, text sizes or layers than the drawing
// (true colours and gradients too): the engine wrote the nearest it holds,
// and the file reads back so.
inline constexpr const char* kSavedNearest =
    "下記のファイルの形式では図面のとおりに書けない色（トゥルーカラー・グラデーションを含む）・文字の大きさ・"
    "レイヤ番号があったため、"
    "その形式で近いものにして保存しました。\n%s\n画面の図面は元のとおりです。";
// The format has no multi-line texts: each went as single-line texts, one
// a run of one look, without the looks the format's texts cannot hold.
inline constexpr const char* kSavedTextsSplit =
    "下記のファイルの形式には複数行の文字（MTEXT）がないため、行と書式ごとの 1 行の文字に分けて保存しました。\n%s\n"
    "その形式の文字が持てない書式（太字・下線など）は省いています。画面の図面は元のとおりです。";
// The engine's name in the message shown when no engine is installed.
inline constexpr const char* kEngineName = "GyzCAD.DLL";
}  // namespace converter_texts

// Shows a message of the binding (a UTF-8 pattern with up to two CP932
// texts for its "%s") in an OK box with the binding's caption.
void converter_show_message(const char* utf8_pattern, const char* text1 = nullptr,
                            const char* text2 = nullptr);
