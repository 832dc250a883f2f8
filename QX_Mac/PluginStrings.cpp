#include "QX_Mac/PluginStrings.h"

#include "platform/pagehost/PageHost.h"

namespace vorne::qxplugin {

std::vector<std::pair<std::string, std::string>> PluginStringTable() {
  return {
      {kKeyMaxThreads, "Quorvitex is handling as many equations as it can at once. Finish some edits first."},
      {kKeyNoResultFile, "The equation could not be stored: no folder or file name for the result could be made."},
      {kKeyPreviewFailed, "The preview picture could not be added to the equation file."},
      {kKeyChooseApplication, "Choose the Quorvitex application."},
      {kKeyFileNotExist, "There is no file at the application path."},
      {kKeyEpsLocationMissing, "No EPS folder is set; equations are stored beside the document."},
      {kKeyNameFormatMissing, "No name format is set; equations get timestamp names."},
      {kKeyPairWithoutDelimiters, "A delimiter pair that is turned on needs both a start and an end text."},
      {kKeyPlainTeXDelimiter, "$"},
      {kKeyLaTeXDelimiter, "$$"},
      {kKeyMathMLStart, "<math"},
      {kKeyMathMLEnd, "</math>"},
      {kKeyFourthStart, "QXF."},
      {kKeyFourthEnd, ".qxf"},
      {kKeyEditNow, "This equation is already open in the equation editor."},
      {kKeyNoTextFocus, "Put the text cursor where the new equation should go."},
      {kKeyShiftBaselineCmd, "Shift Baseline"},
      {kKeyAboutText, "Quorvitex Plug-in: edit equations of the layout in the Quorvitex equation editor."},
      {kKeyToolName, "Equation Tool"},
      {kKeyCannotStartEditor,
       "The Quorvitex equation editor could not be started. Set its application path in the plug-in preferences."},
      {kKeyUnknownCommand, "The equation editor did not understand the request."},
      {kKeyEditorNotRunning, "The Quorvitex equation editor is not running."},
      {kKeyVersionRefused, "The equation editor does not support this version of the plug-in."},
      {kKeyInvalidData, "The equation editor could not read the data sent to it."},
      {kKeyGraphicTooLarge, "The graphic is too large to be converted (at most 256000 bytes)."},
      {kKeyNoEquationFound, "No equation was found."},
      {kKeyStyleSetTotal, "Equations:"},
      {kKeyStyleSetTried, "Sent to the editor:"},
      {kKeyStyleSetApplied, "Style set applied:"},
      {kKeyStyleSetNotApplied, "Not applied:"},
      {kKeyStyleSetPathFile, "/Quorvitex Kyv StyleSet path.txt"},
      {kKeyPredefinedStyleSetFolder, "/Quorvitex User Data3/StyleSets"},
      {kKeyDefaultStyleSetItem, "Default Settings"},
      {kKeyFactoryStyleSetItem, "Factory Settings"},
      {kKeyStyleSetNotFound, "No style set was found."},
      {kKeyPluginMenu, "Quorvitex"},
      {kKeyApplyStyleSetMenu, "Apply Style Set"},
      {kKeyEditorNoAnswer, "The equation editor did not answer; the request was ended."},
      {kKeyRequestUnderWay, "The equation editor is still working on this equation. Wait until it is done."},
      {kKeySelectEmptyFrame,
       "Select one empty image frame for the new equation (draw one with the Image Frame tool first)."},
      {kKeyResultNotWritten, "The equation could not be stored: the result file could not be written."},
      {kKeyPrefNotSaved, "The plug-in preferences could not be saved."},
      {kKeyCounterRange, "The counter must be a whole number from 1 to 29999."},
      {kKeyDamagedEquation, "The equation data in this file is damaged; the equation cannot be edited."},
      {kKeyPositionNotNumber, "The position must be a number of points."},
      {kKeySelectEquation, "Select one equation to edit: a frame whose picture the equation editor made."},
      {kKeySelectPicture,
       "Select one picture frame whose picture the equation editor exported, to convert it to an equation."},
      {kKeyPictureHoldsNoEquation,
       "The selected picture holds no equation: only a picture the equation editor exported carries one."},
      {kKeyExportTotal, "Equations exported: "},
      {kKeyExportEmbedded, "written from embedded equations: "},
      {kKeyExportCopied, "copied from linked files: "},
      {kKeyConvertSelToEq, "Convert Selection to Equation"},
      {kKeyConvertEqToText, "Convert Equation to Text"},
      {kKeyConvertTextToEq, "Convert Text to Equation"},
      {kKeyConvertToEq, "Convert to Equation"},
      {kKeyNewEquationItem, "New Equation"},
      {kKeyEditEquationItem, "Edit Equation"},
      {kKeyPreferencesItem, "Preferences..."},
      {kKeyConversionPrefItem, "Conversion Preferences..."},
      {kKeyShiftBaselineItem, "Shift Baseline..."},
      {kKeyExportItem, "Export Equations..."},
      {kKeyAboutItem, "About Quorvitex..."},
  };
}

void RegisterPluginStrings(pagehost::PageHost& host) { host.AddStringTable(PluginStringTable()); }

void showMessage(pagehost::PageHost& host, std::string_view key) { host.InformationAlert(host.Translate(key)); }

}  // namespace vorne::qxplugin
