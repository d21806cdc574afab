#pragma once
// The words of a test program's command line, separated by blanks: the test picks the
// program's routine and its settings with them.
#include <string>
#include <vector>

class ProgramWords {
 public:
  ProgramWords() = default;
  explicit ProgramWords(const char* commandLine) {
    std::string word;
    for (const char* c = commandLine; *c != '\0'; ++c) {
      if (*c == ' ') {
        if (!word.empty()) words_.push_back(word);
        word.clear();
      } else {
        word += *c;
      }
    }
    if (!word.empty()) words_.push_back(word);
  }

  // The word at the index; "" past the last.
  const std::string& operator[](size_t index) const {
    static const std::string kNone;
    return index < words_.size() ? words_[index] : kNone;
  }

  // The value of the word "name=value"; "" when there is none.
  std::string Value(const std::string& name) const {
    const std::string prefix = name + "=";
    for (const std::string& each : words_) {
      if (each.compare(0, prefix.size(), prefix) == 0) return each.substr(prefix.size());
    }
    return "";
  }

  bool Has(const char* word) const {
    for (const std::string& each : words_) {
      if (each == word) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> words_;
};
