// The builder's menu command ids (both menus) and the status-bar hints of the commands.
#pragma once

#include <string_view>

namespace kq::cmd {

// Simple menu.
constexpr int kAssistent = 11852;
constexpr int kExit = 24310;
constexpr int kFiveToDrawer = 11849;
constexpr int kBatch500 = 11850;
constexpr int kOneRaw = 11851;
constexpr int kOutputPopup = 11844;
constexpr int kCleanUp = 11855;
constexpr int kCallDrawer = 18873;
constexpr int kAdvancedPopup = 11846;
constexpr int kEditToggle = 11847;
constexpr int kAdvancedMenu = 11848;
constexpr int kHelpContents = 901;
constexpr int kAboutBuilder = 11856;
// Advanced menu.
constexpr int kTemplateOpen = 24332;
constexpr int kTemplateSave = 24333;
constexpr int kTemplateSaveAs = 24334;
constexpr int kSize = 51695;
constexpr int kZoom = 51708;
constexpr int kTranspose = 51709;
constexpr int kClear = 51701;
constexpr int kModelOpen = 51682;
constexpr int kModelSave = 51687;
constexpr int kDictLoad = 51673;
constexpr int kDictAdd = 11857;
constexpr int kDictSub = 11860;
constexpr int kDictJoin = 11862;
constexpr int kDictSave = 51689;
constexpr int kDictEdit = 51702;
constexpr int kDictInfo = 51703;
constexpr int kDictGrep = 51707;
constexpr int kLanguage = 51688;
constexpr int kAnagram = 11842;
constexpr int kWalkNew = 51670;
constexpr int kWalkEdit = 51691;
constexpr int kWalkCheck = 51663;
constexpr int kWalkAuto = 11859;
constexpr int kWalkSave = 51704;
constexpr int kWalkLoad = 51664;
constexpr int kParamDialog = 51677;
constexpr int kParamLoad = 51698;
constexpr int kParamSave = 51699;
constexpr int kSimpleMenu = 11858;
constexpr int kCheck = 51760;
constexpr int kOutputFolder = 51696;
constexpr int kGenerateWith = 51692;
constexpr int kForcedWords = 11843;
constexpr int kGenerateWithout = 51686;
constexpr int kHelpContents2 = 2001;
constexpr int kAbout = 2009;
// Our own addition at the end of the "&Fuzzy" menu: runs fill with the propagating filler.
constexpr int kFastFill = 51761;
// Also ours, beside it: the score floor of fills, and the grid's words with their scores.
constexpr int kMinScore = 51762;
constexpr int kShowScores = 51763;

// The hint of a command or popup id ("" when it has none).
std::string_view Hint(int id);

}  // namespace kq::cmd
