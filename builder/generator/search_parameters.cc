// The seven search parameters: file form and validation.
#include "builder/generator/search_parameters.h"

#include <cstdio>

#include "builder/generator/walk_scan.h"
#include "platform/cp1252.h"
#include "platform/text_file.h"

namespace kq {

namespace {

// A parameter line is read into a buffer of 128 bytes: at most 127 characters at a time.
constexpr size_t kParameterLineChars = 127;
constexpr int kLowestVersion = 1;
constexpr int kHighestVersion = 5;
constexpr int kWrittenVersion = 4;

struct ParameterRule {
  int SearchParameters::*field;
  const char* subject;  // UTF-8
  int low;
  int high;
  int shown_high;  // the upper bound the message names
  const char* file_format;
};

// In dialog, file and record order.
constexpr ParameterRule kRules[7] = {
    {&SearchParameters::accept_percent, "Wieviel Prozent werden angewendet", 1, 100, 100,
     "%d\t// procent brug\n"},
    {&SearchParameters::list_max, "Wieviele Rätsel sollen gespeichert werden", 10, 1000, 1000,
     "%d\t// saml max \n"},
    {&SearchParameters::replace_budget, "Wieviele Wörter zurück", 10, 100000, 1000000,
     "%d\t// blandt max\n"},
    {&SearchParameters::small_jump, "Kleiner Sprung rückwärts", 1, 1000, 1000,
     "%d\t// AGrclille\n"},
    {&SearchParameters::jump_interval, " Interval zweschen den kleinen Sprüngen rückwärtz", 1, 1000,
     1000, "%d\t// AGtidlille\n"},
    {&SearchParameters::small_before_big, "Wieviele kleine Sprünge rückwärts vor einem großen", 1,
     1000, 1000, "%d\t// AGstortit\n"},
    {&SearchParameters::big_jump, "Großer Sprung rückwärts", 1, 1000, 1000,
     "%d\t// AGantalrcstor\n"},
};

std::string StripLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return std::string(line);
}

}  // namespace

OpTransport FillTransport(const SearchParameters& p) {
  OpTransport t;
  for (int i = 0; i < 7; ++i) t.fields[i] = std::to_string(p.*kRules[i].field);
  return t;
}

bool ValidateParameters(const OpTransport& record, SearchParameters& p, Prompter& prompter) {
  for (int i = 0; i < 7; ++i) {
    const ParameterRule& rule = kRules[i];
    int value = 0;
    ScanInts(record.fields[i], 1, &value);
    p.*rule.field = value;
    if (value < rule.low || value > rule.high) {
      char text[256];
      std::snprintf(text, sizeof text, "Die Größe von %s muss zwischen %d und %d liegen",
                    rule.subject, rule.low, rule.shown_high);
      prompter.Show(text, "Falsche Taste", MsgIcon::kError);
      return false;
    }
  }
  return true;
}

bool ReadParameterFile(const std::string& path, SearchParameters& p, Prompter& prompter,
                       std::string* problem) {
  std::string text;
  if (!ReadTextStream(path, &text)) {
    if (problem != nullptr) {
      *problem = ReadObstacle(path);
    } else {
      prompter.Show("Mislungener Versuch\nEine Datei zu öffnen", path, MsgIcon::kError);
    }
    return false;
  }
  // A byte-order mark, as editors put before UTF-8 text, is no part of the version.
  std::string_view body = text;
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  PieceReader reader(body, kParameterLineChars);
  std::string_view line;
  if (!reader.Next(&line)) line = {};
  int version = 0;
  if (ScanInts(line, 1, &version) != 1 || version > kHighestVersion || version < kLowestVersion) {
    if (problem != nullptr) {
      *problem = path + " line 1: the version must be a number from " +
                 std::to_string(kLowestVersion) + " to " + std::to_string(kHighestVersion) +
                 ", not \"" + PrintableText(StripLineEnd(line).substr(0, 40)) + "\"";
    } else {
      prompter.Show("Unbekannte Versionsnummer", Cp1252ToUtf8(StripLineEnd(line)), MsgIcon::kError);
    }
    return false;
  }
  int number = 1;
  for (const ParameterRule& rule : kRules) {
    if (!reader.Next(&line)) break;
    ++number;
    int value;
    if (ScanInts(line, 1, &value) == 1) {
      p.*rule.field = value;
    } else if (problem != nullptr && problem->empty()) {
      // The value stays as it was; a front end that asks hears which line had none.
      *problem = path + " line " + std::to_string(number) + ": no number at the start of \"" +
                 PrintableText(StripLineEnd(line).substr(0, 40)) + "\"";
    }
  }
  return true;
}

std::string ParameterFileText(const SearchParameters& p) {
  std::string out;
  char line[64];
  std::snprintf(line, sizeof line, "%d\t// Versions nummer\n", kWrittenVersion);
  out += line;
  for (const ParameterRule& rule : kRules) {
    std::snprintf(line, sizeof line, rule.file_format, p.*rule.field);
    out += line;
  }
  return out;
}

bool WriteParameterFile(const std::string& path, const SearchParameters& p) {
  return WriteTextStreamAtomic(path, ParameterFileText(p));
}

}  // namespace kq
