#pragma once
// Tests of event modifiers and keys. The modifier tests take the event's
// modifiers word; get_char_code and get_key_code take the event's message.

bool is_command_key(short modifiers);
bool is_shift_key(short modifiers);
bool is_alphaLock_key(short modifiers);
bool is_option_key(short modifiers);
bool is_control_key(short modifiers);
signed char get_char_code(long message);
signed char get_key_code(long message);
// 1 while the key with that virtual key code is down.
int is_pressed(unsigned short key);
