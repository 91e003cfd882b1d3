// Model files (.ktd): reading the written and the picture form, and writing the written form.
#include "builder/model/model_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/cp1252.h"
#include "platform/text_file.h"

namespace kq {
namespace {

constexpr int kMaxModelSide = 50;
constexpr size_t kMaxPictureLine = 147;
// Bounds on the side lists, far above what a drawn model holds, so that a hostile file cannot
// make the reader allocate many times its own size; records past them are read and dropped.
constexpr size_t kMaxCodeFields = 10000;
constexpr size_t kMaxImageTokens = 30000;

// Extraction over the text of a model file with the semantics of a C++ input stream: reads skip
// leading whitespace, a failed extraction answers 0 and puts the stream in a failed state in
// which every later read fails too. End of input is never an error by itself.
class ModelStream {
 public:
  explicit ModelStream(std::string_view text) : text_(text) {}

  bool failed() const { return failed_; }
  // True once a read ran into the end of the text (the stream's end-of-file state).
  bool at_eof() const { return eof_; }

  // One whitespace-free token; empty (and failed) at the end of the text.
  std::string Token() {
    if (!SkipSpace()) return {};
    size_t start = pos_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_])) ++pos_;
    if (pos_ == text_.size()) eof_ = true;
    return std::string(text_.substr(start, pos_ - start));
  }

  int Int() {
    if (!SkipSpace()) return 0;
    size_t start = pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    size_t digits = pos_;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    if (pos_ == text_.size()) eof_ = true;
    if (pos_ == digits) return Fail();
    std::string s(text_.substr(start, pos_ - start));
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v > INT_MAX || v < INT_MIN) {
      failed_ = true;
      return v < 0 ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(v);
  }

  double Double() {
    if (!SkipSpace()) return 0.0;
    size_t start = pos_;
    auto digits = [&] {
      size_t from = pos_;
      while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
      return pos_ - from;
    };
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    size_t mantissa = digits();
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      mantissa += digits();
    }
    bool exponent_ok = true;
    if (mantissa > 0 && pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      exponent_ok = digits() > 0;
    }
    if (pos_ == text_.size()) eof_ = true;
    if (mantissa == 0 || !exponent_ok) return Fail();
    std::string s(text_.substr(start, pos_ - start));
    errno = 0;
    double v = std::strtod(s.c_str(), nullptr);
    if (errno == ERANGE && (v > 1.0 || v < -1.0)) failed_ = true;
    return v;
  }

  // A bool as a stream reads it without boolalpha: 0 or 1, anything else fails.
  bool Flag() {
    int v = Int();
    if (failed_) return v != 0;
    if (v != 0 && v != 1) {
      failed_ = true;
      return true;
    }
    return v == 1;
  }

  // The next character, or -1 (and the end-of-file and failed states) at the end.
  int Get() {
    if (failed_) return -1;
    if (pos_ >= text_.size()) {
      eof_ = true;
      failed_ = true;
      return -1;
    }
    return static_cast<unsigned char>(text_[pos_++]);
  }
  void Unget() {
    if (pos_ > 0) --pos_;
  }

  // Skips up to and including the next double quote; false at the end of the text.
  bool SkipPastQuote() {
    for (int c = Get(); c != -1; c = Get()) {
      if (c == '"') return true;
    }
    return false;
  }

  // Clue values: skips everything up to a digit or point (noting a minus sign on the way),
  // then reads digits with at most one decimal point. Never fails by itself; at the end of
  // the text it answers what it has.
  double ReadNumber() {
    bool negative = false;
    int c = Get();
    while (c != -1 && !IsDigit(static_cast<char>(c)) && c != '.') {
      if (c == '-') negative = true;
      c = Get();
    }
    double value = 0.0;
    double divisor = 1.0;
    bool after_point = false;
    while (c != -1 && (IsDigit(static_cast<char>(c)) || c == '.')) {
      if (c == '.') {
        after_point = true;
      } else if (after_point) {
        divisor *= 10.0;
        value += (c - '0') / divisor;
      } else {
        value = value * 10.0 + (c - '0');
      }
      c = Get();
    }
    if (c != -1) Unget();
    return negative ? -value : value;
  }

  // Back to the start of the text with a clear state.
  void Rewind() {
    pos_ = 0;
    failed_ = false;
    eof_ = false;
  }

  // The rest of the current line without its line end; false at the end of the text.
  bool Line(std::string_view* line) {
    if (failed_ || !NextLine(text_, &pos_, line)) {
      eof_ = failed_ = true;
      return false;
    }
    return true;
  }

 private:
  static bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Skips whitespace before an extraction; false (failed) when nothing follows.
  bool SkipSpace() {
    if (failed_) return false;
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) {
      eof_ = failed_ = true;
      return false;
    }
    return true;
  }
  int Fail() {
    failed_ = true;
    return 0;
  }

  std::string_view text_;
  size_t pos_ = 0;
  bool failed_ = false;
  bool eof_ = false;
};

// Reads one cell record into f. False when the input ended before a keyword.
bool ReadCell(ModelStream& in, Felt& f, Prompter& prompter) {
  std::string keyword = in.Token();
  if (in.failed() && keyword.empty()) return false;
  if (keyword == "BOGSTAV") {
    char letter = f.letter();
    f.kind = Felt::kLetterCell;
    if (in.SkipPastQuote()) {
      int c = in.Get();
      if (c != -1) letter = static_cast<char>(c);
      in.Get();  // the closing quote
    }
    f.text.assign(1, letter);
    f.font.height[0] = in.Double();
    f.font.weight_set[0] = in.Flag();
    f.font.weight[0] = in.Double();
    f.font.raise[0] = in.Double();
    f.font.spare = in.Double();
  } else if (keyword == "LEDEORD") {
    f.kind = Felt::kClueCell;
    std::string text;
    if (in.SkipPastQuote()) {
      for (int c = in.Get(); c != -1 && c != '"'; c = in.Get()) {
        // The cell holds at most kMaxClueText characters; the rest of a longer text is dropped.
        if (text.size() < static_cast<size_t>(kMaxClueText)) text.push_back(static_cast<char>(c));
      }
    }
    f.text = std::move(text);
    for (int k = 0; k < 10; ++k) {
      f.font.height[k] = in.ReadNumber();
      f.font.weight_set[k] = in.ReadNumber() != 0.0;
      f.font.weight[k] = in.ReadNumber();
      f.font.raise[k] = in.ReadNumber();
    }
  } else {
    char text[64];
    std::snprintf(text, sizeof text, "<< strlen %zu", keyword.size());
    prompter.Show(">>" + Cp1252ToUtf8(keyword) + text, "Unbekannter String im  K-Punkt",
                  MsgIcon::kWarning);
    return true;
  }
  f.right_line = in.Flag();
  f.bottom_line = in.Flag();
  return true;
}

// The picture form: after the size line, one line of characters per row.
void ReadPicture(ModelStream& in, Samling& model, const LetterTest& alphabet) {
  in.Rewind();
  std::string_view line;
  in.Line(&line);  // the size line
  for (int y = 0; y < model.height(); ++y) {
    if (!in.Line(&line)) line = {};
    line = line.substr(0, kMaxPictureLine);
    for (int x = 0; x < model.width(); ++x) {
      Felt& f = model.Get(x + 1, y + 1);
      // A line shorter than the grid gives clue cells, as any non-letter does.
      const int c = static_cast<size_t>(x) < line.size() ? static_cast<unsigned char>(line[x]) : -1;
      if (c == '+' || c == 0xA5) {
        f.SetLetter(static_cast<char>(0xD8));
      } else if (c == 0xDB) {
        f.SetLetter(' ');
      } else if (c > 0 && alphabet.IsLetter(static_cast<char>(c))) {
        f.SetLetter(static_cast<char>(c));
      } else {
        f.SetClue("");
      }
    }
  }
}

void ReadTrailingSections(ModelStream& in, Samling& model) {
  while (!in.at_eof() && !in.failed()) {
    std::string keyword = in.Token();
    if (keyword == "KODEFELT") {
      KodeFelt dropped;
      KodeFelt& k = model.code_fields().size() < kMaxCodeFields ? model.code_fields().emplace_back()
                                                                : dropped;
      k.font.height[0] = in.Double();
      k.font.weight_set[0] = in.Flag();
      k.font.weight[0] = in.Double();
      k.font.raise[0] = in.Double();
      k.font.spare = in.Double();
      k.code = in.Int();
      k.x = in.Int();
      k.y = in.Int();
    } else if (keyword == "IMAGES") {
      std::vector<std::string>& tokens = model.image_tokens();
      tokens.assign(1, keyword);
      std::string token = in.Token();
      if (token.empty()) break;
      bool more = token[0] == '+';
      tokens.push_back(std::move(token));
      while (more) {
        for (int i = 0; i < 3; ++i) {
          token = in.Token();
          if (token.empty()) return;
          more = token[0] == '+';
          if (tokens.size() < kMaxImageTokens) tokens.push_back(std::move(token));
        }
      }
    } else {
      break;
    }
  }
}

void AppendNumber(std::string& out, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "\t%#g", v);
  out += buf;
}

void AppendFlag(std::string& out, bool v) {
  out += v ? "\t1" : "\t0";
}

}  // namespace

bool ReadModelText(std::string_view text, Samling& model, const LetterTest& alphabet,
                   Prompter& prompter, std::string* problem) {
  // A byte-order mark, as editors put before UTF-8 text, is no part of the width.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  ModelStream in(text);
  const int width = in.Int();
  const int height = in.Int();
  if (width < 1 || width > kMaxModelSide || height < 1 || height > kMaxModelSide) {
    if (problem != nullptr) {
      const std::string_view first = text.substr(0, text.find('\n'));
      *problem = "line 1: the size must be two numbers from 1 to " + std::to_string(kMaxModelSide) +
                 " (width and height), not \"" + PrintableText(first.substr(0, 40)) + "\"";
    } else {
      prompter.Show("Sehr\nMerkwürdige\nEingabe\nBricht ab", "Warnung", MsgIcon::kWarning);
    }
    return false;
  }
  if (width != model.width() || height != model.height()) model = Samling(width, height);
  model.image_tokens().clear();
  model.code_fields().clear();

  for (int r = 0; r < height; ++r) {
    std::string keyword = in.Token();
    if (keyword.empty() && in.failed()) return true;  // the text ended: keep what was read
    if (keyword != "BEGIN" && keyword != "EGIN") {
      ReadPicture(in, model, alphabet);
      break;
    }
    in.Int();  // the row number, not checked
    for (int c = 0; c < width; ++c) {
      if (!ReadCell(in, model.Get(c + 1, r + 1), prompter)) return true;
    }
    in.Token();  // END, not checked
    in.Int();
  }
  ReadTrailingSections(in, model);
  return true;
}

bool ReadModelFile(const std::string& path, Samling& model, const LetterTest& alphabet,
                   Prompter& prompter, std::string* problem) {
  std::string text;
  if (!ReadTextStream(path, &text, kMaxModelFileBytes)) {
    if (problem != nullptr) {
      *problem = ReadObstacle(path, kMaxModelFileBytes);
      if (problem->empty()) *problem = path + " cannot be read";
    } else {
      prompter.Show(path, "Fehler", MsgIcon::kError);
    }
    return false;
  }
  if (ReadModelText(text, model, alphabet, prompter, problem)) return true;
  if (problem != nullptr) *problem = path + " " + *problem;
  return false;
}

std::string ModelFileText(const Samling& model) {
  std::string out;
  out.reserve(static_cast<size_t>(model.width()) * model.height() * 64);
  out += std::to_string(model.width()) + "\t" + std::to_string(model.height());
  for (int r = 0; r < model.height(); ++r) {
    out += "\nBEGIN\t" + std::to_string(r);
    for (int c = 0; c < model.width(); ++c) {
      const Felt& f = model.Get(c + 1, r + 1);
      if (f.is_clue()) {
        out += "\n\tLEDEORD\t\"";
        for (char ch : f.text) out.push_back(ch == '"' ? '\'' : ch);
        out += '"';
        for (int k = 0; k < 10; ++k) {
          AppendNumber(out, f.font.height[k]);
          AppendFlag(out, f.font.weight_set[k]);
          AppendNumber(out, f.font.weight[k]);
          AppendNumber(out, f.font.raise[k]);
        }
      } else {
        out += "\n\tBOGSTAV\t\"";
        out.push_back(f.letter());
        out += '"';
        AppendNumber(out, f.font.height[0]);
        AppendFlag(out, f.font.weight_set[0]);
        AppendNumber(out, f.font.weight[0]);
        AppendNumber(out, f.font.raise[0]);
        AppendNumber(out, f.font.spare);
      }
      AppendFlag(out, f.right_line);
      AppendFlag(out, f.bottom_line);
    }
    out += "\nEND\t" + std::to_string(r);
  }
  for (const std::string& token : model.image_tokens()) {
    out += '\n';
    out += token;
  }
  return out;
}

bool WriteModelFile(const std::string& path, const Samling& model, Prompter& prompter) {
  if (!WriteTextStreamAtomic(path, ModelFileText(model))) {
    prompter.Show("Kann  " + path + " nicht öffnen", "Fehler", MsgIcon::kError);
    return false;
  }
  return true;
}

}  // namespace kq
