/*
 * Checks the rules around a document: the title's modified mark, saving by encoding code, the
 * message texts and decoding in pieces. SaveByEncoding takes a question to ask before characters
 * are lost, and the tests pass one that refuses, one that agrees or none. After a refused or
 * failed save the tests read the file again, since it must keep its old bytes.
 */
#include "TorvekRobotEditor/core/document_rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "libQorm/string/code_page.h"
#include "tests/support/temp_dir.h"

using namespace robot_editor;
using qorm::filesystem::TextMode;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

namespace {

// Adding the mark twice leaves one star and removing it from an unmarked title changes nothing, so
// callers need not know the present state.
TEST(DocumentRules, TitleMarkIsSetOnceAndRemoved) {
  EXPECT_EQ(TitleWithModifiedMark(L"prog.ls", true), L"*prog.ls");
  EXPECT_EQ(TitleWithModifiedMark(L"*prog.ls", true), L"*prog.ls");
  EXPECT_EQ(TitleWithModifiedMark(L"*prog.ls", false), L"prog.ls");
  EXPECT_EQ(TitleWithModifiedMark(L"prog.ls", false), L"prog.ls");
  EXPECT_EQ(TitleWithModifiedMark(L"", true), L"*");
}

TEST(DocumentRules, AnsiSaveAsksBeforeLosingCharacters) {
  TempDir dir;
  const auto file = dir.Write("prog.src", "old");
  const std::wstring text = L"ok\n\u65E5\u672C\nx\u20AC\u00E9";  // line 3: not in CP932
  int askedLine = 0;
  // Refuses, and keeps the line it was asked about; askedLine staying 0 shows that no question
  // came.
  auto no = [&](int line) {
    askedLine = line;
    return false;
  };
  // Makes sure that the text really has a character the code page lacks; without one the question
  // would not be asked.
  const std::ptrdiff_t lossAt = qorm::string::FindUnencodableAnsi(text);
  ASSERT_GE(lossAt, 0);
  EXPECT_EQ(SaveByEncoding(text, file, 1, no), SaveOutcome::kDeclined);
  EXPECT_EQ(askedLine, 3);
  EXPECT_EQ(ReadBytes(file), "old");

  EXPECT_EQ(SaveByEncoding(text, file, 2, [](int) { return true; }), SaveOutcome::kSaved);
  // Once the user agrees, lost characters become '?' and the LF line ends become CR LF.
  EXPECT_EQ(ReadBytes(file), qorm::string::WideToAnsi(L"ok\r\n\u65E5\u672C\r\nx\u20AC\u00E9"));
  EXPECT_NE(ReadBytes(file).find('?'), std::string::npos);

  askedLine = 0;  // a text the code page holds asks nothing; a batch run never asks
  EXPECT_EQ(SaveByEncoding(L"\u65E5\u672C", file, 1, no), SaveOutcome::kSaved);
  EXPECT_EQ(askedLine, 0);
  // Without a question to ask, the save goes ahead and accepts the loss.
  EXPECT_EQ(SaveByEncoding(text, file, 1, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(SaveByEncoding(text, file, 4, no), SaveOutcome::kSaved);  // UTF-8 holds it all
  EXPECT_EQ(askedLine, 0);
}

TEST(DocumentRules, SaveFailsWithoutWriterOrFolder) {
  TempDir dir;
  const auto file = dir.Write("prog.ls", "kept");
  // Codes without a writer fail before the file is touched.
  for (int code : {0, 9, -1}) {
    EXPECT_EQ(SaveByEncoding(L"new", file, code, nullptr), SaveOutcome::kFailed) << code;
  }
  EXPECT_EQ(ReadBytes(file), "kept");
  EXPECT_EQ(SaveByEncoding(L"new", dir / "missing" / "prog.ls", 4, nullptr),
            SaveOutcome::kFailed);
}

// A save renamed its new file over a file of mode 0444 and reported success.
TEST(DocumentRules, SaveOfAReadOnlyFileFailsAndLeavesIt) {
  TempDir dir;
  const auto file = dir.Write("prog.ls", "kept");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_EQ(SaveByEncoding(L"new", file, 4, nullptr), SaveOutcome::kFailed);
  EXPECT_EQ(ReadBytes(file), "kept");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask drops the file type bits, so just the permissions are compared; the failed save must
  // not loosen them.
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST(DocumentRules, MessageTexts) {
  EXPECT_EQ(UnsupportedEncodingMessage(L"a.ls"),
            L"'a.ls' は対応していない文字コード (UTF-16 ビッグエンディアン) "
            L"またはテキストではないため開けません。");
  EXPECT_EQ(UnreadableMessage(L"a.ls"), L"'a.ls' を読み込めませんでした。");
  EXPECT_EQ(SaveFailedMessage(L"a.ls"), L"'a.ls' を保存できませんでした。");
  EXPECT_EQ(AnsiLossQuestion(12),
            L"ANSI で表せない文字が 12 行目にあります。保存すると '?' に置き換わります。保存しますか？");
}

// The pieces must decode exactly as the whole text does, wherever a piece ends.
TEST(DocumentRules, DecodeToUtf8MatchesWholeTextDecoding) {
  std::wstring lines;
  for (int i = 0; i < 400; ++i) {
    lines += L"LIN P" + std::to_wstring(i) + L" ; \u6EB6\u63A5 \U0001F600" +
             (i % 7 == 0 ? L"\r" : L"") + (i % 3 == 0 ? L"\r\n" : L"\n");
  }
  const std::string utf8 = qorm::string::WideToUtf8(lines);
  const std::string ansi = qorm::string::WideToAnsi(lines);
  const std::string utf16 = qorm::string::WideToUtf16Le(lines);
  // The broken inputs cut a character off at a line end and at the end of the bytes, and the
  // UTF-16 one holds half a surrogate pair and an odd last byte. Two inputs start with a mark that
  // disagrees with the mode passed in.
  struct {
    const char* name;
    std::string bytes;
    TextMode mode;
  } inputs[] = {
      {"utf8", utf8, TextMode::kUtf8},
      {"utf8_bom_over_ansi", "\xEF\xBB\xBF" + utf8, TextMode::kAnsi},
      {"utf8_broken", utf8 + "\xE6\x97\n\xFF\r\n\xE6", TextMode::kUtf8},
      {"cp932", ansi + "\x82\n\x81", TextMode::kAnsi},
      {"utf16", utf16, TextMode::kUtf16Le},
      {"utf16_bom_over_utf8", "\xFF\xFE" + utf16 + std::string("\x3D\xD8\n\0\x41", 5),
       TextMode::kUtf8},
      {"empty", "", TextMode::kUtf8},
  };
  for (const auto& input : inputs) {
    const std::string whole =
        qorm::string::WideToUtf8(qorm::filesystem::DecodeText(input.bytes, input.mode));
    // A size of 1 asks for the most breaks, where characters and CR LF pairs are at risk; 1 << 20
    // is larger than the inputs, so it takes each whole.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{1} << 20}) {
      EXPECT_EQ(DecodeTextToUtf8(input.bytes, input.mode, piece), whole)
          << input.name << " piece " << piece;
    }
  }
}

}  // namespace
