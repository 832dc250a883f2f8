#pragma once
// User-visible messages: alerts from numbered string lists and printf-style
// messages. Each returns the item the user hit.

short say_alert(const char* format, ...) __attribute__((format(printf, 1, 2)));
short say_notify(const char* format, ...) __attribute__((format(printf, 1, 2)));

short NoteAlertToUser(unsigned short list, unsigned short index);
short CautionAlertToUser(unsigned short list, unsigned short index, unsigned short alert);
short CautionAlertToUser(unsigned char* message, unsigned short alert);
