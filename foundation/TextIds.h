/*
 * Gives names to the numbers by which code asks for a text or an alert, and gathers the numbers in
 * use into two tables that can be walked. A text is found by a pair, its list and its index in
 * that list; an index alone says nothing, as 3 is a different text in lists 200, 203, 204, 206 and
 * 501. Alerts have ids of their own and no list. A new text therefore needs its constant under the
 * right list and a row in kTextsInUse, and a new alert a place in kAlertsInUse.
 */
#pragma once
// The numbers of the program's texts: its string lists and the items the
// code shows from them, and the alerts it raises. The texts themselves are
// in the program's texts table (share/vorne/texts.tsv); a test checks that
// every number here has its text there.

namespace texts {

// ---- String lists ----
inline constexpr unsigned short kTitleList = 200;          // window and dialog titles
// The list with the most names here. Its numbers have gaps, for instance between 5 and 14, so a
// constant's position in the group does not give its index.
inline constexpr unsigned short kMessageList = 201;        // alert messages
inline constexpr unsigned short kImportMessageList = 203;  // messages of imports and the link
// Items 1 to 14 are used in pairs by window state, while the two speech items stand alone; the two
// kinds need different handling when an index is worked out.
inline constexpr unsigned short kWindowMenuList = 221;     // Window menu and speech item texts
// The list number is also the base that is subtracted from a menu command to find the item, so
// renumbering the list or the commands affects both.
inline constexpr unsigned short kWebLinkList = 2310;       // the Help menu's web addresses
inline constexpr unsigned short kUpdateCheckList = 204;    // the update check's dialog
inline constexpr unsigned short kFontInstallList = 206;    // installing the program's fonts
inline constexpr unsigned short kLinkList = 501;           // messages of the page-layout link
// Close in number to the Window menu's 221, but a separate list; its rows in kTextsInUse give the
// indexes as plain numbers, not by name.
inline constexpr unsigned short kColourWindowList = 223;   // the colour window and the colour dialog

// ---- List 200 ----
inline constexpr unsigned short kOpenDialogTitle = 3;
// The index belongs to list 200. Item 10 of list 204 is kUpdateNoAnswer, so pairing this constant
// with the wrong list would still compile and show another text.
inline constexpr unsigned short kImportTeXDialogTitle = 10;

// ---- List 201 ----
inline constexpr unsigned short kUntitledTitle = 1;
inline constexpr unsigned short kShortCreatorName = 5;
inline constexpr unsigned short kShortcutTaken = 14;
// Despite its prefix this is an index in list 201 and not an alert's id; the same holds for the
// other names in this group that begin with kAlert. The ids of alerts are at the end and end in
// AlertId or NotifyId.
inline constexpr unsigned short kAlertPrefCreateFailed = 15;
inline constexpr unsigned short kAlertPrefOpenFailed = 16;
inline constexpr unsigned short kAlertPrefReadOnly = 18;
inline constexpr unsigned short kOlderFormatMessage = 26;
inline constexpr unsigned short kNewerFormatMessage = 27;
inline constexpr unsigned short kMalformedTextMessage = 30;
inline constexpr unsigned short kAlertStyleSetNameTaken = 32;
inline constexpr unsigned short kAlertStyleSetDeleteAsk = 33;
inline constexpr unsigned short kClipListsOutOfStep = 35;
inline constexpr unsigned short kClipNameTaken = 36;
inline constexpr unsigned short kNoPrintPicture = 37;
inline constexpr unsigned short kClipNameEmpty = 40;
// The text has to keep its placeholder for the family's name, so it cannot be shown as it stands.
inline constexpr unsigned short kMissingFontMessage = 43;  // a format naming the missing family
inline constexpr unsigned short kAlreadyOnToolbar = 55;
inline constexpr unsigned short kClipDeleteAsk = 56;
inline constexpr unsigned short kNoPictureMessage = 57;
inline constexpr unsigned short kCannotOpenFile = 63;
inline constexpr unsigned short kRecoveredTitlePrefix = 65;
inline constexpr unsigned short kCannotWriteMessage = 66;
inline constexpr unsigned short kNoOutputMessage = 67;
inline constexpr unsigned short kColourInUse = 70;
inline constexpr unsigned short kColourDeleteAsk = 71;
inline constexpr unsigned short kColourNameTaken = 72;
inline constexpr unsigned short kColourNameCharacters = 73;
inline constexpr unsigned short kColourNameTooLong = 74;
inline constexpr unsigned short kNeedSelectionMessage = 75;
inline constexpr unsigned short kColourNameEmpty = 76;
inline constexpr unsigned short kTooWideMessage = 78;
inline constexpr unsigned short kAlertStyleSetFolderUnlisted = 79;
inline constexpr unsigned short kPdfWithoutData = 80;
inline constexpr unsigned short kEmptyPictureData = 81;
inline constexpr unsigned short kFenceNeedsShape = 82;
inline constexpr unsigned short kAlertNoNodeBeforeCaret = 83;
inline constexpr unsigned short kAlertNotOneNode = 84;
// The placeholder takes an int. The text in the table and the argument given by the code have to
// change together, since the compiler cannot check a format that is loaded at run time.
inline constexpr unsigned short kPrintErrorFormat = 85;         // "%d" stands for the printing system's status
inline constexpr unsigned short kOpenManyDocumentsFormat = 95;  // "%d" stands for the number of files
inline constexpr unsigned short kStopVersionAlerts = 110;       // the version alert's check box
inline constexpr unsigned short kItemsLeftOut = 111;            // a load dropped items it cannot read
// Takes a string where the two formats above take a number, so the three cannot share one
// formatting call.
inline constexpr unsigned short kReplaceWithRecovered = 112;    // "%s" stands for the file's path

// ---- List 203 ----
inline constexpr unsigned short kTexReaderFailed = 1;
inline constexpr unsigned short kSlowMathML = 2;
inline constexpr unsigned short kNothingPasted = 3;
inline constexpr unsigned short kDropWithoutEquation = 4;
inline constexpr unsigned short kLongTeXMessage = 8;
inline constexpr unsigned short kNoNotificationCentre = 9;

// ---- List 221: pairs, the first while the window is hidden ----
inline constexpr unsigned short kShowMainToolbar = 1;
inline constexpr unsigned short kShowUserToolbar = 3;
inline constexpr unsigned short kShowMathClips = 5;
inline constexpr unsigned short kShowColourWindow = 7;
inline constexpr unsigned short kShowNudgeWindow = 9;
inline constexpr unsigned short kShowPalettes = 11;
inline constexpr unsigned short kShowSizeWindow = 13;
// Not the first of a pair: adding 1 here would give kSpeakEquation, a different command's text,
// and not another state of this one.
inline constexpr unsigned short kSpeakSelection = 20;
inline constexpr unsigned short kSpeakEquation = 21;

// ---- List 204 ----
inline constexpr unsigned short kUpdateNotNewer = 1;
// Stands alone as a whole message, unlike the three items that follow, which are pieces of one.
inline constexpr unsigned short kUpdateNewerStart = 2;  // then " v9.61, "
// The middle piece of a message joined in the order item 2, version, item 3, release date, item 4.
// The pieces are separate because the version and date are put between them, so a translation has
// to keep that order.
inline constexpr unsigned short kUpdateNewerDate = 3;   // then the release date
inline constexpr unsigned short kUpdateNewerEnd = 4;
inline constexpr unsigned short kUpdateOwnVersionLabel = 5;
inline constexpr unsigned short kUpdateOwnDateLabel = 6;
inline constexpr unsigned short kUpdateNoAnswer = 10;
inline constexpr unsigned short kUpdateNoEntry = 11;

// ---- List 206 ----
inline constexpr unsigned short kFontsMissingLine = 1;  // after the quoted names
inline constexpr unsigned short kFontsMissingWhy = 2;
inline constexpr unsigned short kFontsInstallWhat = 3;
inline constexpr unsigned short kFontsInstallNote = 4;
inline constexpr unsigned short kFontsFolderMissing = 6;
// The reason is added behind the text, so the text must end in a way that lets something follow.
inline constexpr unsigned short kFontsInstallFailed = 8;  // then the reason

// ---- List 223 ----
inline constexpr unsigned short kColourNameLabel = 4;  // then the colour's name
inline constexpr unsigned short kColourProcessWord = 5;
inline constexpr unsigned short kColourSpotWord = 6;
// Only the first of the three labels has a name; the others are reached by adding to it, red 7,
// green 8 and blue 9. The three texts must stay next to each other and in this order.
inline constexpr unsigned short kColourRedLabel = 7;    // 7 to 9: red, green, blue
// Works like the red label with four parts: 10 + 2 = 12 is yellow and 10 + 3 = 13 is black.
// Putting a text in between would shift the labels of the parts behind it.
inline constexpr unsigned short kColourCyanLabel = 10;  // 10 to 13: cyan, magenta, yellow, black
// Separate from the black of the four process parts, which is item 13.
inline constexpr unsigned short kColourGrayBlackLabel = 14;
inline constexpr unsigned short kColourGrayLevelLabel = 15;
// The background texts come as set and remove side by side, 16 and 17 for the box, 18 and 19 for
// the equation, 23 and 24 for the frame. The frame's pair does not follow on from the others, so
// it cannot be reached by counting up from here.
inline constexpr unsigned short kSetBoxBackground = 16;
inline constexpr unsigned short kRemoveBoxBackground = 17;
inline constexpr unsigned short kSetEquationBackground = 18;
inline constexpr unsigned short kRemoveEquationBackground = 19;
inline constexpr unsigned short kDefaultColourNoBackground = 20;
inline constexpr unsigned short kOverprintOnWord = 21;
inline constexpr unsigned short kOverprintOffWord = 22;
inline constexpr unsigned short kSetFrameBackground = 23;
inline constexpr unsigned short kRemoveFrameBackground = 24;

// ---- List 501 ----
inline constexpr unsigned short kTooManyLinkRequests = 5;
inline constexpr unsigned short kLinkPortInUse = 2;
inline constexpr unsigned short kLinkCannotListen = 3;
inline constexpr unsigned short kLinkUnknownStyleSet = 6;
// Needs the window's title filled in before it is shown, unlike the other texts of this list,
// which have no placeholder noted.
inline constexpr unsigned short kRequesterGone = 7;  // "%s" stands for the window's title

// ---- List 2310: item (command - 2310) ----
inline constexpr unsigned short kFirstWebLink = 1;
inline constexpr unsigned short kLastWebLink = 9;
// The same item as kLastWebLink, but set on its own: if a link is added at the end, the last
// number moves and this one must stay with the download address.
inline constexpr unsigned short kDownloadWebLink = 9;  // the update dialog's Download button

// ---- Alerts ----
inline constexpr short kConfirmAlertId = 128;  // message, OK and Cancel (2)
inline constexpr short kMessageAlertId = 129;  // message and OK
inline constexpr short kRecoveredAlertId = 131;
// Cancel is button 2 here but button 3 in the changed-on-disk alert, so the answers of the two
// cannot go through the same test.
inline constexpr short kSaveChangesAlertId = 132;    // Save, Cancel (2), Don't Save (3)
// Button 2 means Save As here. Code that takes 2 for Cancel, as is right for the confirm and
// save-changes alerts, would misread this answer.
inline constexpr short kChangedOnDiskAlertId = 133;  // Save Anyway, Save As (2), Cancel (3)
inline constexpr short kVersionAlertId = 1006;
// Three outcomes, not a yes or no: button 2 still makes the fonts usable inside the program, and
// only button 3 declines both.
inline constexpr short kInstallFontsAlertId = 1012;  // Install, Use in Vorne Only (2), Not Now (3)
inline constexpr short kSayAlertId = 20000;
inline constexpr short kSayNotifyId = 20001;

// Keeps a list and an index together, list first. Both are plain unsigned short, so swapping them
// in a row of the table below would compile and name a different text.
struct ListText {
  unsigned short list;
  unsigned short index;
};

// Every text the program shows from its lists.
inline constexpr ListText kTextsInUse[] = {
    {kMessageList, kUntitledTitle},
    {kTitleList, kOpenDialogTitle},
    {kMessageList, kShortCreatorName},
    {kMessageList, kShortcutTaken},
    {kMessageList, kAlertPrefCreateFailed},
    {kMessageList, kAlertPrefOpenFailed},
    {kMessageList, kAlertPrefReadOnly},
    {kMessageList, kOlderFormatMessage},
    {kMessageList, kNewerFormatMessage},
    {kMessageList, kMalformedTextMessage},
    {kMessageList, kAlertStyleSetNameTaken},
    {kMessageList, kAlertStyleSetDeleteAsk},
    {kMessageList, kClipListsOutOfStep},
    {kMessageList, kClipNameTaken},
    {kMessageList, kNoPrintPicture},
    {kMessageList, kClipNameEmpty},
    {kMessageList, kMissingFontMessage},
    {kMessageList, kAlreadyOnToolbar},
    {kMessageList, kClipDeleteAsk},
    {kMessageList, kNoPictureMessage},
    {kMessageList, kCannotOpenFile},
    {kMessageList, kRecoveredTitlePrefix},
    {kMessageList, kCannotWriteMessage},
    {kMessageList, kNoOutputMessage},
    {kMessageList, kColourInUse},
    {kMessageList, kColourDeleteAsk},
    {kMessageList, kColourNameTaken},
    {kMessageList, kColourNameCharacters},
    {kMessageList, kColourNameTooLong},
    {kMessageList, kNeedSelectionMessage},
    {kMessageList, kColourNameEmpty},
    {kMessageList, kTooWideMessage},
    {kMessageList, kAlertStyleSetFolderUnlisted},
    {kMessageList, kPdfWithoutData},
    {kMessageList, kEmptyPictureData},
    {kMessageList, kFenceNeedsShape},
    {kMessageList, kAlertNoNodeBeforeCaret},
    {kMessageList, kAlertNotOneNode},
    {kMessageList, kPrintErrorFormat},
    {kMessageList, kOpenManyDocumentsFormat},
    {kTitleList, kImportTeXDialogTitle},
    {kMessageList, kStopVersionAlerts},
    {kMessageList, kItemsLeftOut},
    {kMessageList, kReplaceWithRecovered},
    {kImportMessageList, kTexReaderFailed},
    {kImportMessageList, kSlowMathML},
    {kImportMessageList, kNothingPasted},
    {kImportMessageList, kDropWithoutEquation},
    {kImportMessageList, kLongTeXMessage},
    {kImportMessageList, kNoNotificationCentre},
    {kWindowMenuList, kShowMainToolbar},
    {kWindowMenuList, kShowMainToolbar + 1},
    {kWindowMenuList, kShowUserToolbar},
    {kWindowMenuList, kShowUserToolbar + 1},
    {kWindowMenuList, kShowMathClips},
    {kWindowMenuList, kShowMathClips + 1},
    {kWindowMenuList, kShowColourWindow},
    {kWindowMenuList, kShowColourWindow + 1},
    {kWindowMenuList, kShowNudgeWindow},
    {kWindowMenuList, kShowNudgeWindow + 1},
    {kWindowMenuList, kShowPalettes},
    {kWindowMenuList, kShowPalettes + 1},
    {kWindowMenuList, kShowSizeWindow},
    {kWindowMenuList, kShowSizeWindow + 1},
    {kWindowMenuList, kSpeakSelection},
    {kWindowMenuList, kSpeakEquation},
    {kWebLinkList, kFirstWebLink},
    {kWebLinkList, kDownloadWebLink},
    {kUpdateCheckList, kUpdateNotNewer},
    {kUpdateCheckList, kUpdateNewerStart},
    {kUpdateCheckList, kUpdateNewerDate},
    {kUpdateCheckList, kUpdateNewerEnd},
    {kUpdateCheckList, kUpdateOwnVersionLabel},
    {kUpdateCheckList, kUpdateOwnDateLabel},
    {kUpdateCheckList, kUpdateNoAnswer},
    {kUpdateCheckList, kUpdateNoEntry},
    {kFontInstallList, kFontsMissingLine},
    {kFontInstallList, kFontsMissingWhy},
    {kFontInstallList, kFontsInstallWhat},
    {kFontInstallList, kFontsInstallNote},
    {kFontInstallList, kFontsFolderMissing},
    {kFontInstallList, kFontsInstallFailed},
    {kLinkList, kTooManyLinkRequests},
    {kLinkList, kLinkPortInUse},
    {kLinkList, kLinkCannotListen},
    {kLinkList, kLinkUnknownStyleSet},
    {kLinkList, kRequesterGone},
    {kColourWindowList, 4},
    {kColourWindowList, 5},
    {kColourWindowList, 6},
    {kColourWindowList, 7},
    {kColourWindowList, 8},
    {kColourWindowList, 9},
    {kColourWindowList, 10},
    {kColourWindowList, 11},
    {kColourWindowList, 12},
    {kColourWindowList, 13},
    {kColourWindowList, 14},
    {kColourWindowList, 15},
    {kColourWindowList, 16},
    {kColourWindowList, 17},
    {kColourWindowList, 18},
    {kColourWindowList, 19},
    {kColourWindowList, 20},
    {kColourWindowList, 21},
    {kColourWindowList, 22},
    {kColourWindowList, 23},
    {kColourWindowList, 24},
};

// Every alert the program raises.
inline constexpr short kAlertsInUse[] = {kConfirmAlertId,     kMessageAlertId,      kRecoveredAlertId,
                                         kSaveChangesAlertId, kVersionAlertId,      kSayAlertId,
                                         kSayNotifyId,        kInstallFontsAlertId, kChangedOnDiskAlertId};

}  // namespace texts
