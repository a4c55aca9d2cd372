// Fixed texts of the host core as CP932 bytes (the sources hold UTF-8; each
// text is converted once).
#pragma once

#include <string>

const std::string& host_text(const char* utf8);

// The texts the host shows or stores.
namespace host_texts {
inline const char* const kUnknownTitle = "不明";          // plug-in title before StartDLL
inline const char* const kNoDescription = "なし";         // plug-in description before StartDLL
inline const char* const kErrorCaption = "エラー";
inline const char* const kFatalCaption = "致命的なエラー";
inline const char* const kMissingFile = "[%s]がないか，壊れています。";
inline const char* const kNewerPlugin = "本体[Ver.%5.3f]より新しいコマンド\n[Ver.%5.3f]は、使えません。";
inline const char* const kOutsidePluginFolders = "プラグインのフォルダの外にあるため、読み込みません。";
inline const char* const kSettingsNotSaved = "設定ファイル[%s]を保存できませんでした。";
inline const char* const kStartTrace = "Xtov_Create";
// The message line after a built-in command whose part is not there yet.
inline const char* const kNotAvailable = "この機能はまだ使用できません";
// The message line while a click in the drawing with no command running
// draws lines from click to click (continuous, or one line at a time).
inline const char* const kIdleLines = "連続線：次の点をクリック（右クリックかEscで終わります）";
inline const char* const kIdleLine = "線：終点をクリック（右クリックかEscで終わります）";
// The message line while a command runs and Escape was pressed to end it.
inline const char* const kCommandEnded = "コマンドを終了しました";
// The message line when a typed text is refused (%s: the text).
inline const char* const kTypedTextUnknown =
    "「%s」は点でも数値でもコマンドでもありません（点は 5000,0 のように入力します）";
inline const char* const kTypedPointNot2D = "「%s」は2次元の点ではありません（x,y の2つの値で入力します）";
}  // namespace host_texts
