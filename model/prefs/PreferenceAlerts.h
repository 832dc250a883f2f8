// The alerts of the preference stores: items of string list 201.
#pragma once

inline constexpr unsigned short kPreferenceAlertList = 201;
inline constexpr unsigned short kAlertPrefCreateFailed = 15;
inline constexpr unsigned short kAlertPrefOpenFailed = 16;
inline constexpr unsigned short kAlertPrefReadOnly = 18;
inline constexpr unsigned short kAlertStyleSetNameTaken = 32;
inline constexpr unsigned short kAlertStyleSetDeleteAsk = 33;
inline constexpr unsigned short kAlertStyleSetFolderUnlisted = 79;
