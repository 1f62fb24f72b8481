/*
 * Decodes a whole text file into memory, unifies its line ends, then atomically replaces it with
 * the re-encoded bytes.
 */
#include "libQorm/filesystem/ansi_file.h"

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::filesystem {

int ConvertFileToAnsi(const Path& path) {
  const std::filesystem::path file = path.ToFsPath();
  std::error_code ec;
  if (path.IsEmpty() || !std::filesystem::is_regular_file(file, ec)) return 1;
  if (!TextModeForEncoding(DetectTextEncoding(file))) return 1;
  // CRs are dropped first so that an existing CR LF cannot become CR CR LF.
  const std::wstring text = qorm::string::ToCrLf(qorm::string::RemoveCR(ReadTextFileAuto(file)));
  return WriteFileAtomic(file, qorm::string::WideToAnsi(text)) ? 0 : 1;
}

}  // namespace qorm::filesystem
