/*
 * Carries out the dialect's line commands on the one line cache: each command turns its number
 * into a slot index, switches the cache to the named file, then stores or fetches that slot. The
 * index is checked before the switch, so a bad line number neither writes back the cached file nor
 * loads another one. The number forms only add a text conversion on one side or the other.
 */
#include "files/line_file_commands.h"

#include "files/line_file_cache.h"
#include "runtime/number_convert.h"
#include "runtime/runtime_error.h"

namespace {

// The line index of a number, or -1 (with runtime error 7 recorded) when it is outside the
// cache's lines.
int LineIndex(double lineNumber) {
  // A fraction is cut off, so 2.7 selects slot 2; 256 or -1 are refused below.
  const int32_t index = NumberToInt32(lineNumber);
  if (index < 0 || index >= LineFileCache::kLineCount) {
    SetRuntimeError(kErrorBadChannelOrMemory);
    return -1;
  }
  return index;
}

}  // namespace

void WriteFileLine(const char* fileName, double lineNumber, const char* text) {
  const int index = LineIndex(lineNumber);
  if (index < 0) {
    return;
  }
  // The store goes ahead even when loading fails; at write-back the cache decides whether that
  // file may be written.
  gLineFileCache.SwitchFile(fileName);
  gLineFileCache.StoreLine(index, text);
}

void CmdWriteFileLine(const BasicString& fileName, double lineNumber, const BasicString& text) {
  WriteFileLine(fileName.CStr(), lineNumber, text.CStr());
}

void CmdWriteFileLineNumber(const BasicString& fileName, double lineNumber, double value) {
  WriteFileLine(fileName.CStr(), lineNumber, BasicString(value).CStr());
}

BasicString ReadFileLine(const char* fileName, double lineNumber) {
  const int index = LineIndex(lineNumber);
  if (index < 0) {
    return BasicString("NO_DATA");
  }
  if (gLineFileCache.SwitchFile(fileName) != 0) {
    return BasicString("NO_FILE");
  }
  // Slots the file did not reach stay zero-filled, so they read as empty and give NO_DATA.
  BasicString text(gLineFileCache.lines[index]);
  // Only bytes below 0x20 go, in both builds.
  text.TrimControlChars(BuildTarget::Handheld);
  return text.Length() > 0 ? text : BasicString("NO_DATA");
}

BasicString CmdReadFileLine(const BasicString& fileName, double lineNumber) {
  return ReadFileLine(fileName.CStr(), lineNumber);
}

double CmdReadFileLineNumber(const BasicString& fileName, double lineNumber) {
  return ReadFileLine(fileName.CStr(), lineNumber).ToNumber();
}
