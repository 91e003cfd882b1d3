// Both menu bars and every command's status-bar hint.
#include "builder/window/menus.h"

#include <map>

#include "builder/window/command_ids.h"

namespace kq {

const std::vector<MenuPopup>& SimpleMenu() {
  static const std::vector<MenuPopup> menu = {
      {"&Dateien", 0, {{"&Assistent", cmd::kAssistent}, {"", 0}, {"Beenden", cmd::kExit}}},
      {"&Beginnen",
       0,
       {{"&5 Rätsel konstruieren...", cmd::kFiveToDrawer},
        {"500 &speichern in...", cmd::kBatch500},
        {"&Ein Rohrätsel bauen...", cmd::kOneRaw}}},
      {"Output",
       cmd::kOutputPopup,
       {{"&Löschen", cmd::kCleanUp}, {"&Zeichnerprogramm aufrufen", cmd::kCallDrawer}}},
      {"&Kompliziertere Rätsel",
       cmd::kAdvancedPopup,
       {{"&Schreiben und korrigieren", cmd::kEditToggle},
        {"Das &Menü für kompliziertere Rätsel", cmd::kAdvancedMenu}}},
      {"&Hilfe",
       0,
       {{"&Inhaltsverzeichnis", cmd::kHelpContents},
        {"", 0},
        {"Der Rätselbauer", cmd::kAboutBuilder}}},
  };
  return menu;
}

const std::vector<MenuPopup>& AdvancedMenu() {
  static const std::vector<MenuPopup> menu = {
      {"&Schablone",
       0,
       {{"Ö&ffnen...", cmd::kTemplateOpen},
        {"", 0},
        {"&Sichern", cmd::kTemplateSave},
        {"Sichern &als..", cmd::kTemplateSaveAs},
        {"", 0},
        {"&Beenden\tAlt+F4", cmd::kExit}}},
      {"&Kreuzworträtsel",
       0,
       {{"&Größe ändern", cmd::kSize},
        {"&Zoom", cmd::kZoom},
        {"Um 90 Grad drehen", cmd::kTranspose},
        {"&Löschen", cmd::kClear},
        {"Ein Modell holen", cmd::kModelOpen},
        {"Ein Modell sichern", cmd::kModelSave}}},
      {"&Wörterbuch",
       0,
       {{"Neuer Vokabeln &laden", cmd::kDictLoad},
        {"&Nachtragen Vokabeln", cmd::kDictAdd},
        {"&Delete from a dictionary (sub)", cmd::kDictSub},
        {"&Join with another dictionary (join)", cmd::kDictJoin},
        {"", 0},
        {"Vokabeln &speichern", cmd::kDictSave},
        {"&Inhalt ändern", cmd::kDictEdit},
        {"&Kurzinfo", cmd::kDictInfo},
        {"&Suchen", cmd::kDictGrep},
        {"Sprache &ändern", cmd::kLanguage},
        {"Anagrammen", cmd::kAnagram}}},
      {"&Weg",
       0,
       {{"&Neuer Weg", cmd::kWalkNew},
        {"Weg &Korrigieren", cmd::kWalkEdit},
        {"Kontrollieren/&Optimieren", cmd::kWalkCheck},
        {"&Automatische Wegsuche", cmd::kWalkAuto},
        {"Wegliste &speichern", cmd::kWalkSave},
        {"Wegliste &laden", cmd::kWalkLoad}}},
      {"&Fuzzy",
       0,
       {{"&Parameter ändern", cmd::kParamDialog},
        {"Parameter &laden", cmd::kParamLoad},
        {"Parameter &speichern", cmd::kParamSave},
        {"", 0},
        {"Schnelles Füllen (ohne Weg)", cmd::kFastFill},
        {"Mindest&bewertung...", cmd::kMinScore},
        {"Wörter mit Bewertung &zeigen", cmd::kShowScores}}},
      {"&Generieren",
       0,
       {{"&Menü für einfache Rätsel", cmd::kSimpleMenu},
        {"&Prüfen", cmd::kCheck},
        {"&Speicherplatz", cmd::kOutputFolder},
        {"&Mit Zeichen generieren", cmd::kGenerateWith},
        {"Generer with given words in a file", cmd::kForcedWords},
        {"&Ohne Zeichen generieren", cmd::kGenerateWithout}}},
      {"&Hilfe", 0, {{"&Inhalt", cmd::kHelpContents2}, {"", 0}, {"Über...", cmd::kAbout}}},
  };
  return menu;
}

namespace cmd {

std::string_view Hint(int id) {
  static const std::map<int, std::string_view> hints = {
      {kAssistent, "Die Modell-Hilfe einlesen"},
      {kExit, "Rãtselbauer und Bereitschaftszeichen verlassen um die Dokumente zu speichern"},
      {kFiveToDrawer,
       "5 Rohrätsel bauen und diese dann zur Fertigstellung an das Zeichnerprogramm "
       "weitergeben"},
      {kBatch500, "500 Rohrätsel bauen und diese dann in einem bestimmten Ordner speichern"},
      {kOneRaw, "Ein Rohkreuz bauen und zeigen (hier und im Zeichnerprogramm"},
      {kOutputPopup, "Möglichkeiten zum Löschen und Aufrufen"},
      {kCleanUp,
       "Ruft den Assistenten auf, der beim Löschen alter Rohkreuzworträsel von der Festplatte "
       "hilft"},
      {kCallDrawer, "Dieses Kreuzworträtsel auch an das Zeichnerprogramm weitergeben"},
      {kAdvancedPopup, "Zugang zu dem Teil des Rätselbauers für kompliziertere Rätsel"},
      {kEditToggle,
       "Erlaubnis für Eintragungen oder Korrekturen in dem Kreuzwort-Modell, das der "
       "Bildschirm zeigt, was bedeuten kann, dass das Kreuzworträtsel nicht gelöst werden kann"},
      {kAdvancedMenu,
       "Das Menü für kompliziertere Rätsel mit dessen Möglichkeiten und Fallgruben aufrufen"},
      {kSimpleMenu, "Zum Menü für einfache Kreuzworträtsel zurückkehren"},
      {kHelpContents, "Siehe On-line-Hilfe zum Zeichnerprogramm"},
      {kHelpContents2, "Hilfe-Inhaltsverzeichnis"},
      {kAboutBuilder, "Zeigt Name, Version und Ausgabe des Rätselbauers"},
      {kAbout, "Über die Kq Anwendung"},
      {kTemplateOpen, "Ein Skabelon eröffnen"},
      {kTemplateSave, "Aktives Skabelon speichern"},
      {kTemplateSaveAs, "Aktives Skabelon mit einem neuen Namen speichern"},
      {kSize, "Change the size off  this crossword"},
      {kZoom, "Set the Zoom"},
      {kTranspose, "Exchange vertical with horizontal in this crossword"},
      {kClear, " Delete all solution -words and letters in this crossword"},
      {kModelOpen, "Open a crossword as model"},
      {kModelSave, "Save model-crossword"},
      {kDictLoad, "Get vocabulary from harddisk"},
      {kDictAdd,
       "Das gültige Wörterbuch mit Wörtern aus einem Text oder von einer dic-Datei  ergänzen"},
      {kDictSub, "Delete the word given i a text-file (one word a line)"},
      {kDictJoin,
       "Make a dictionary only containing the common words in a textfile AND the existing "
       "dictionary"},
      {kDictSave, "Save vocabulary on harddisk"},
      {kDictEdit, "Delete, submit and check word in the vocabulary"},
      {kDictInfo, "About  the vocabulary"},
      {kDictGrep, "Find  words in the vocabulary (GREP)"},
      {kLanguage, "Switch to another language"},
      {kAnagram, "Den Computer Anagramme für Namen, Wörter und Sätzen suchen lassen"},
      {kWalkNew, "Create a new walk"},
      {kWalkEdit, "Look, pass through and change the walk"},
      {kWalkCheck, "Automatic control and optimizing of the walk"},
      {kWalkAuto, "Automatische Wegsuche - nur bei relativ einfachen Kreuzworträtseln möglich"},
      {kWalkSave, "Save the current walk to a file named ...."},
      {kWalkLoad, "Load a walk from the disk (has to be related to the model)"},
      {kParamDialog, "Look and change fuzzy-parameters"},
      {kParamLoad, "Load Fuzzy-parameters from disk"},
      {kParamSave, "Save Fuzzy-parameters on disk"},
      {kMinScore, "Wörter unter dieser Bewertung (0 bis 100) werden beim Füllen ausgelassen"},
      {kShowScores, "Die Wörter des Rätsels mit ihren Bewertungen zeigen"},
      {kCheck, "Sich vergewissern daß das Rätsel  für das Generieren bereit ist"},
      {kOutputFolder,
       "Geben Sie an in welcher Bibliothek die fertigaufgebauten Rätseln gespeichert werden "
       "sollen"},
      {kGenerateWith,
       "Ein Rätsel von den Feldern, die schon ausgefüllt sind, aufbauen (das  schwierigste)"},
      {kGenerateWithout,
       "Ein neues Rätsel  ohne Rücksicht auf eventuelle ausgefüllte Felder aufbauen"},
      {kFastFill,
       "Die Läufe füllen mit dem schnellen Verfahren ohne Weg; die Zifferntasten halten dann "
       "nur an"},
  };
  auto it = hints.find(id);
  return it == hints.end() ? std::string_view() : it->second;
}

}  // namespace cmd
}  // namespace kq
