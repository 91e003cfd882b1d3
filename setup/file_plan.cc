// The file plan's tables.
#include "setup/file_plan.h"

#include <algorithm>

namespace kq::setup {

std::string SolverFolderName() {
  return "Lexomat/";
}
std::string BuilderFolderName(int code) {
  return ByLanguage(code, "Builder/", "Dozizo/", "Rudirudi/", "Builder/");
}
std::string DrawerFolderName(int code) {
  return ByLanguage(code, "Draw/", "Didivo/", "Vurazid/", "Draw/");
}

PlanFile SolverProgram(int installer_language) {
  return {"lexomat.exe", installer_language == lang::kSpanish ? "Darorudu.exe" : "lexomat.exe"};
}

std::string SolverHelpFile(int code) {
  return ByLanguage(code, "Raetsel.chm", "Loser.chm", "Darorudu.chm", "Lexomat.chm");
}

std::vector<std::string> SolverWordLists(int code) {
  static const std::vector<std::string> kDa{"dk3.cff", "dks3a.ccf", "dks3b.ccf"};
  static const std::vector<std::string> kDe{"d_nss.cff", "d_ns2.ccf", "d_ns1.ccf",
                                            "d_cs2.ccf", "d_kss.cff", "d_cs1.ccf"};
  static const std::vector<std::string> kEs{"es3.cff", "ess3a.ccf", "ess3b.ccf"};
  static const std::vector<std::string> kEn{"us3.cff", "uss3a.ccf", "uss3b.ccf"};
  return ByLanguage(code, kDe, kDa, kEs, kEn);
}

std::vector<std::string> BuilderTemplates() {
  return {"10d.skb",     "proebe.skb",  "9x9svar.skb",  "test.skb",     "10einfa2.skb",
          "10let.skb",   "1218m1.skb",  "1721m32.skb",  "1721svae.skb", "1721ut4d.skb",
          "1721ut5.skb", "17x17d.skb",  "18x23al2.skb", "6x6.skb",      "7x7.skb",
          "7x7v2.skb",   "Default.skb", "1218u1.skb",   "1417u1.skb",   "navidad.skb",
          "Gros.skb",    "Gros1.skb",   "10facil.skb"};
}

std::vector<PlanFile> BuilderLanguageFiles(int code) {
  auto same = [](std::vector<std::string> names) {
    std::vector<PlanFile> out;
    for (auto& n : names) out.push_back({n, n});
    return out;
  };
  std::vector<PlanFile> out;
  switch (NormalLanguage(code)) {
    case lang::kDanish:
      out =
          same({"kq.exe", "Stor.skb", "Stor1.skb", "Jule.skb", "Dozizo.chm", "Toer.skb", "kq.ini"});
      out.push_back({"kqdk.in_", "kqdk.ini"});
      break;
    case lang::kGerman:
      out = same(
          {"kqde.exe", "tw.skb", "Gros.skb", "Gros1.skb", "Weihnach.skb", "bauern.html", "kq.ini"});
      out.push_back({"kqde.in_", "kqde.ini"});
      break;
    case lang::kSpanish:
      out = same({"kq.ini"});
      out.push_back({"kqe.in_", "kqe.ini"});
      for (auto& f : same({"kqes.ini", "rudirudi.exe", "rudirudi.chm"})) out.push_back(f);
      break;
    default:
      out = same({"Builder.chm", "builder.exe"});
      out.push_back({"kqus.in_", "kqus.ini"});
      for (auto& f : same({"10easy.skb", "big.skb", "big1.skb", "chrismas.skb"})) {
        out.push_back(f);
      }
      break;
  }
  return out;
}

std::vector<std::string> BuilderCommonFiles() {
  // "kq", the command-line builder over the same core, travels with the builder program.
  std::vector<std::string> out{"kq", "verbs.txt", "anaword.txt"};
  for (const char* ext : {".skb", ".ktd", ".vej"}) {
    for (int i = 1; i <= 6; ++i) out.push_back("Model" + std::to_string(i) + ext);
  }
  for (const char* n : {"tw.skb", "MedOrd.txt", "default.par", "default2.par", "Bw320007.dll",
                        "Bw320009.dll", "Bw32000c.dll", "Bwcc32.dll", "cw3220.dll", "Bds52f.dll",
                        "Bwcc.dll", "Cw3230.dll", "Owl52.dll", "Owl52f.dll"}) {
    out.push_back(n);
  }
  return out;
}

std::vector<PlanFolder> BuilderFolders(int code) {
  switch (NormalLanguage(code)) {
    case lang::kDanish:
      return {{"Model/", "Model/"}, {"Vej/", "Vej/"}, {"DK/Lager/", "Lager/"}};
    case lang::kGerman:
      return {{"Skabelon/", "Skabelon/"}, {"Walk/", "Walk/"}, {"D/Lagern/", "Lagern/"}};
    case lang::kSpanish:
      return {{"Skabelon/", "Skabelon/"}, {"Walk/", "Walk/"}, {"Es/Magasin/", "Magasin/"}};
    default:
      return {{"Skabelon/", "Skabelon/"}, {"Walk/", "Walk/"}, {"Us/Store/", "Store/"}};
  }
}

std::vector<PlanFile> BuilderDictionaries(int code) {
  auto same = [](std::vector<std::string> names) {
    std::vector<PlanFile> out;
    for (auto& n : names) out.push_back({n, n});
    return out;
  };
  switch (NormalLanguage(code)) {
    case lang::kDanish:
      return same({"2af9.dic", "DkBarn.dic", "DkSort.dic", "Lille.dic"});
    case lang::kGerman: {
      std::vector<PlanFile> out = same({"mid_135.dic", "mid_143.dic"});
      out.push_back({"Grosse.dic", "grosse.dic"});
      for (auto& f : same({"Kleine.dic", "Mini.dic", "Umlaud.dic"})) out.push_back(f);
      return out;
    }
    case lang::kSpanish:
      return same({"sp341mil.dic", "sp_20mil.dic", "sp_52mil.dic", "sp_29mil.dic", "sp160mil.dic"});
    default:
      return same({"109word.dic", "42word.dic", "72word.dic", "UsGen.dic"});
  }
}

std::string BuilderIniFile(int code) {
  return ByLanguage(code, "kqde.ini", "kqdk.ini", "kqe.ini", "kqus.ini");
}

std::vector<std::string> BuilderLibraryCheck() {
  return {"Bw320007.dll", "Bw320009.dll", "Bw32000c.dll", "Bds52f.dll", "Bwcc.dll",
          "Cw3230.dll",   "Owl52.dll",    "Owl52f.dll",   "Bwcc32.dll"};
}

std::vector<std::string> DrawerProgramFiles(int code) {
  switch (NormalLanguage(code)) {
    case lang::kDanish:
      return {"Didivo.exe", "Didivo.chm", "kryds.class"};
    case lang::kGerman:
      return {"Rivizari.exe", "Rivizari.chm", "kryds.class"};
    case lang::kSpanish:
      return {"diseñar.exe", "diseñar.chm", "kryds.class"};
    default:
      return {"Drawer.exe", "Drawer.chm", "kryds.class"};
  }
}

std::vector<PlanFile> DrawerSecondFiles() {
  return {{"Pixload.dll", "Pixload.dll"},   {"grammar.hac", "grammar.hac"},
          {"synkilde.hac", "synkilde.hac"}, {"ordkilde.hac", "ordkilde.hac"},
          {"Idxbase.dll", "Idxbase.dll"},   {"tegner.in_", "tegner.ini"},
          {"gempoint.cnf", "gempoint.cnf"}};
}

std::vector<std::string> DrawerWordPair(int code) {
  switch (NormalLanguage(code)) {
    case lang::kDanish:
    case lang::kGerman:
      return {"ordfil.dat", "ordfil.idx"};
    case lang::kSpanish:
      return {"palabras.dat", "palabras.idx"};
    default:
      return {"xwords.dat", "xwords.idx"};
  }
}

std::vector<std::string> DrawerFourthFiles() {
  return {"primero.ktd", "Bds52f.dll",   "Cw3220.dll",   "Cw3230.dll",
          "Owl52f.dll",  "Bwcc.dll",     "Owl52.dll",    "Bw320007.dll",
          "prueba.ktd",  "Bw320009.dll", "Bw32000c.dll", "Bwcc32.dll"};
}

std::vector<PlanFolder> DrawerPictureFolders(int code) {
  if (code == lang::kDanish) {
    return {{"BMPS/A/", "Billeder/A/"}, {"BMPS/B/", "Billeder/B/"}, {"BMPS/C/", "Billeder/C/"}};
  }
  return {{"Bmps/A/", "Bmps/A/"}, {"Bmps/B/", "Bmps/B/"}, {"Bmps/C/", "Bmps/C/"}};
}

PlanFile DrawerPictureFile(int code) {
  if (code == lang::kDanish) return {"BMPS/bmps.ext", "Billeder/bmps.ext"};
  return {"Bmps/bmps.ext", "Bmps/bmps.ext"};
}

std::vector<std::string> DrawerLibraryCheck() {
  return {"Pixload.dll", "Idxbase.dll", "Bw320007.dll", "Bw320009.dll", "Bw32000c.dll",
          "Bds52f.dll",  "Cw3220.dll",  "Cw3230.dll",   "Owl52.dll",    "Owl52f.dll",
          "Bwcc.dll",    "Bwcc32.dll",  "Bw3220.dll"};
}

std::string LanguageFolder(int code) {
  return ByLanguage(code, "de", "da", "es", "en");
}
std::string IeSetupPath(int code) {
  return "ie5/" + LanguageFolder(code) + "/ie5setup.exe";
}
std::string HtmlHelpUpdatePath(int code) {
  return "HHUpd/" + LanguageFolder(code) + "/hhupd.exe";
}
std::string DcomUpdatePath(int code) {
  return "ie5/" + LanguageFolder(code) + "/Dcom95.exe";
}

std::vector<std::string> AllMediumPaths() {
  std::vector<std::string> out;
  auto add = [&out](const std::string& p) {
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  };
  add(kUninstaller);
  for (const char* f : kFontFiles) add(std::string(kFontsMediumFolder) + f);
  add(kStartPicture);
  const int codes[] = {lang::kGerman, lang::kDanish, lang::kSpanish, lang::kEnglish};
  for (int code : codes) add(SolverProgram(code).source);
  for (int code : codes) add(SolverHelpFile(code));
  for (int code : codes) {
    for (const auto& f : SolverWordLists(code)) add(f);
  }
  for (const auto& f : BuilderTemplates()) add(f);
  for (int code : codes) {
    for (const auto& f : BuilderLanguageFiles(code)) add(f.source);
  }
  for (const auto& f : BuilderCommonFiles()) add(f);
  for (int code : codes) {
    for (const auto& d : BuilderFolders(code)) add(d.source);
  }
  for (int code : codes) {
    for (const auto& f : BuilderDictionaries(code)) add("Dic/" + f.source);
  }
  for (const auto& f : BuilderLibraryCheck()) add(f);
  for (int code : codes) {
    for (const auto& f : DrawerProgramFiles(code)) add(f);
  }
  for (const auto& f : DrawerSecondFiles()) add(f.source);
  for (int code : codes) {
    for (const auto& f : DrawerWordPair(code)) add(f);
  }
  for (const auto& f : DrawerFourthFiles()) add(f);
  for (int code : {lang::kDanish, lang::kGerman}) {
    for (const auto& d : DrawerPictureFolders(code)) add(d.source);
    add(DrawerPictureFile(code).source);
  }
  for (const auto& f : DrawerLibraryCheck()) add(f);
  for (int code : codes) {
    add(IeSetupPath(code));
    add(HtmlHelpUpdatePath(code));
    add(DcomUpdatePath(code));
  }
  return out;
}

}  // namespace kq::setup
