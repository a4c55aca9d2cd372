// The updater's texts (UTF-8; message boxes get them as CP932) and the
// helpers that show them.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/system/message_box.h"
#include "platform/text/cp932.h"

namespace updater {

// Holds what the updater tells its user as UTF-8 literals and carries a text from its template to
// a message box. FormatText fills the "%s" places of a template, and UpdaterSay converts the
// result to CP932 and shows it under a title that UpdaterTitleCp932 has already converted. No
// state is kept. Texts stay UTF-8 until UpdaterSay, so joining pieces and filling in arguments has
// to come before that call.
inline constexpr const char* kTextNoRights =
    "%s に権限がないか、書込み禁止のため、更新はできません。\n管理者に連絡してください。";
inline constexpr const char* kTextNotInstalled =
    "Quorvel-UP.exeは「Quorvel-CAD」インストールフォルダーで実行させてください。";
inline constexpr const char* kTextConnect =
    "Quorvel-CAD専用サーバーに接続して最新版を取得します。\nサーバー接続に若干時間がかかることがあります。\n"
    "実行していいですか？";
inline constexpr const char* kTextNewLoader = "新しいローダーが見つかりました。更新します。";
inline constexpr const char* kTextNewLoaderTooLarge =
    "新しいローダーが大きすぎる（64 MB を超える）ため、受け取りませんでした。\r\n今のローダーで続けます。"
    "システム管理者にお問い合わせください。";
inline constexpr const char* kTextNewLoaderHash =
    "新しいローダーが署名された内容と一致しないため、使いませんでした。\r\n今のローダーで続けます。"
    "システム管理者にお問い合わせください。";
inline constexpr const char* kTextNewLoaderUnread =
    "新しいローダーを受け取れませんでした。\r\n今のローダーで続けます。";
inline constexpr const char* kTextNoServer =
    "更新サーバーが設定されていません。\r\n%s の [UPDATE] SERVER に更新サーバーのアドレスを書いてください。";
inline constexpr const char* kTextNoKey = "更新データを確かめる鍵が設定されていません。";
inline constexpr const char* kTextUnreachable =
    "Quorvel-CAD専用サーバーに接続できませんでした。\r\n時間をおいてやり直すか、システム管理者にお問い合わせください。";
inline constexpr const char* kTextBadSignature =
    "サーバーの更新データの署名が正しくありません。\r\n更新はできません。システム管理者にお問い合わせください。";
// Starts with a line break because it is a tail to append to another text, as kTextCommentsStopped
// is; the count goes in as a string.
inline constexpr const char* kTextUnreadableSets = "\r\n（%s 件の更新データが読めませんでした。）";
inline constexpr const char* kTextInstructions =
    "アップしたい日付にチェックをいれてください。\r\n今チェックの付いているのは、まだアップされていないと思われる、推奨設定です。";
inline constexpr const char* kTextProgramRuns =
    "「Quorvel.EXE」が起動しています。「Quorvel.EXE」を終了してから開始してください。";
inline constexpr const char* kTextRunBegins = "更新処理開始しました。";
inline constexpr const char* kTextRunGoes = "更新処理中です。";
inline constexpr const char* kTextListUnread = "このファイルが読めませんでした。やり直してください。";
inline constexpr const char* kTextListUnsigned = "この更新データは署名が確かめられないため、使いません。";
inline constexpr const char* kTextOutside = "このファイルはインストールフォルダーの外を指しているため、更新しません。";
// The numbers (1) to (6) at the end of the download texts tell the failures apart in a user's
// report, so each has to stay unique.
inline constexpr const char* kTextFetchFailed = "ダウンロードに失敗しました。(1)";
inline constexpr const char* kTextFetchSize = "ダウンロードに失敗してました。(2)";
inline constexpr const char* kTextFetchMissing = "ダウンロードに失敗してました。(3)";
inline constexpr const char* kTextFetchHash = "ダウンロードしたファイルが更新データと一致しません。(4)";
inline constexpr const char* kTextFetchTooLarge =
    "ダウンロードしたデータが更新データの大きさを超えたため、中止して削除しました。(5)";
inline constexpr const char* kTextFetchTimedOut = "ダウンロードが時間内に終わらなかったため、中止して削除しました。(6)";
inline constexpr const char* kTextConnecting = "サーバーに接続しています。（「中止」でやめます）";
inline constexpr const char* kTextCancelled = "サーバーへの接続を中止しました。";
inline constexpr const char* kTextListTooLarge =
    "サーバーの更新データが大きすぎるため、読み込みを中止しました。\r\n更新はできません。システム管理者にお問い合わせください。";
inline constexpr const char* kTextListTimedOut =
    "サーバーからの受信が時間内に終わらなかったため、中止しました。\r\n時間をおいてやり直すか、システム管理者にお問い合わせください。";
inline constexpr const char* kTextCommentsStopped = "\r\n（コメントの読み込みは途中で中止しました。）";
// The Short forms are single sentences without the line breaks and the advice of kTextListTooLarge
// and kTextListTimedOut.
inline constexpr const char* kTextListTooLargeShort = "この更新データは大きすぎるため、読み込みを中止しました。";
inline constexpr const char* kTextListTimedOutShort = "このファイルが時間内に読めませんでした。やり直してください。";
inline constexpr const char* kTextStopQuestion = "コピーを中断しますか？";
// Yes means go on here, while yes to kTextStopQuestion means stop, so the two answers must not be
// handled alike.
inline constexpr const char* kTextCopyFailed = "コピーに失敗しました。\n%s\n続けてコピーしますか？";
inline constexpr const char* kTextUpdated = " %s 個のファイルが更新されました。";
inline constexpr const char* kTextNothing = "更新すべきデータはありませんでした。";
inline constexpr const char* kTextNotCopied = " %s 個のファイルはコピーできませんでした。";

// The text with each "%s" replaced by the next argument.
inline std::string FormatText(const char* format, std::initializer_list<std::string> args)
{
    // With " %s 個" and "12" the mark is found at 1, the text becomes " 12 個" and the search
    // resumes at 3.
    std::string out = format;
    size_t at = 0;
    for (const std::string& a : args) {
        at = out.find("%s", at);
        // Surplus arguments are dropped; with too few, the remaining "%s" stay in the text.
        if (at == std::string::npos) break;
        out.replace(at, 2, a);
        // Stepping over the inserted text keeps a "%s" inside an argument, such as a file name,
        // from being filled by the next one.
        at += a.size();
    }
    return out;
}
// The braces select the initializer_list overload, which overload resolution prefers, so this does
// not call itself.
inline std::string FormatText(const char* format, const std::string& arg) { return FormatText(format, {arg}); }

// "Quorvel-CAD　アップデータ", the title of the updater's messages.
inline std::string UpdaterTitleCp932() { return platform::utf8_to_cp932("Quorvel-CAD　アップデータ"); }

// The text comes in UTF-8 but the title already in CP932; a text converted beforehand would be
// converted twice. Returns the message box's answer.
inline int UpdaterSay(const std::string& text_utf8, const std::string& title_cp932, unsigned flags)
{
    return platform::message_box(platform::utf8_to_cp932(text_utf8), title_cp932, flags);
}

}  // namespace updater
