#pragma once
// The web speech service's link: the text to be spoken is appended to its
// query. The factory value of the custom speech link and what the options
// dialog's Default button puts back.
inline constexpr const char* kSpeechServiceLink = "https://speech.quorvitex.net/tts?url=vorne&dir=en&text=";
