#pragma once
// The plug-in's action numbers, its host context menus and the numbers of
// its implementations as the host's object model knows them.
#include "platform/pagehost/PageHost.h"

#include <array>

namespace vorne::qxplugin {

inline constexpr pagehost::ActionId kActionNewEquation = 0x7D200;
inline constexpr pagehost::ActionId kActionEditEquation = 0x7D201;
inline constexpr pagehost::ActionId kActionInertMenuItem = 0x7D203;
inline constexpr pagehost::ActionId kActionPreferences = 0x7D205;
inline constexpr pagehost::ActionId kActionAbout = 0x7D206;
inline constexpr pagehost::ActionId kActionContextNewEquation = 0x7D208;
inline constexpr pagehost::ActionId kActionContextEditEquation = 0x7D209;
inline constexpr pagehost::ActionId kActionRemovedContextItem = 0x7D20A;
inline constexpr pagehost::ActionId kActionContextSeparator = 0x7D20B;
inline constexpr pagehost::ActionId kActionShiftBaselineDialog = 0x7D20C;
inline constexpr pagehost::ActionId kActionInertDisabledItem = 0x7D20D;
inline constexpr pagehost::ActionId kActionRemovedContextItem2 = 0x7D20E;
inline constexpr pagehost::ActionId kActionShiftBaselineDialog2 = 0x7D20F;
inline constexpr pagehost::ActionId kActionExportEquations = 0x7D214;
inline constexpr pagehost::ActionId kActionConversionPrefDialog = 0x7D215;
inline constexpr pagehost::ActionId kActionConvert = 0x7D216;
inline constexpr pagehost::ActionId kActionContextConvert = 0x7D217;
inline constexpr pagehost::ActionId kNoAction = 0;

// The host's context menus by what is selected, and their separator paths.
inline constexpr const char* kContextMenuDefault = "RtMouseDefault";
inline constexpr const char* kContextMenuLayout = "RtMouseLayout";
inline constexpr const char* kContextMenuText = "RtMouseText";
inline constexpr const char* kContextMenuDefaultSeparator = "RtMouseDefault:-";
inline constexpr const char* kContextMenuLayoutSeparator = "RtMouseLayout:-";
inline constexpr const char* kContextMenuTextSeparator = "RtMouseText:-";
// Positions within a context menu: the plug-in's block comes first, the
// new or edit item, then convert, then the separator that closes the block.
inline constexpr double kContextNewPosition = 1.0;
inline constexpr double kContextEditPosition = 1.1;
inline constexpr double kContextConvertPosition = 1.4;
inline constexpr double kContextSeparatorPosition = 1.9;

// The host's object-model numbers of the plug-in's implementations, in the
// order the plug-in refers to them so that none is left out of the build.
struct ImplementationId {
  const char* name;
  std::int32_t id;
};
inline constexpr std::array<ImplementationId, 25> kImplementations = {{
    {"kQXActionComponentImpl", 0x7D200},
    {"kQXTrackerRegisterImpl", 0x7D202},
    {"kQXToolImpl", 0x7D203},
    {"kQXTrackerImpl", 0x7D204},
    {"kEditEquationThreadImpl", 0x7D205},
    {"kQXEventHandlerImpl", 0x7D206},
    {"kQXStartupShutdownImpl", 0x7D207},
    {"kDocWchResponderImpl", 0x7D208},
    {"kDocWchServiceProviderImpl", 0x7D209},
    {"kQXSuiteASBImpl", 0x7D20A},
    {"kQXSuiteLayoutCSBImpl", 0x7D20B},
    {"kQXSuiteTextCSBImpl", 0x7D20C},
    {"kAboutDialogControllerImpl", 0x7D20E},
    {"kAboutDialogObserverImpl", 0x7D20F},
    {"kShiftBaselineDialogControllerImpl", 0x7D210},
    {"kShiftBaselineDialogObserverImpl", 0x7D211},
    {"kQXPreferencesDialogControllerImpl", 0x7D212},
    {"kQXPreferencesDialogObserverImpl", 0x7D213},
    {"kQXEqConversionPrefDialogControllerImpl", 0x7D219},
    {"kQXEqConversionPrefDialogObserverImpl", 0x7D21A},
    {"kQXApplyStyleSetDialogControllerImpl", 0x7D216},
    {"kQXStyleSetMenuImpl", 0x7D218},
    {"kQXPasteActionFilterImpl", 0x7D214},
    {"kQXPasteActionComponentImpl", 0x7D215},
    {"kShiftBaselineCmdImpl", 0x7D20D},
}};
inline constexpr std::int32_t kQXEventHandlerClass = 0x7D206;

}  // namespace vorne::qxplugin
