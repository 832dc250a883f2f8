#pragma once
// Mac OS Roman and Unicode, URL launching and two clipboard helpers.
#include "platform/clip/Scrap.h"

unsigned short Unicode2MacRoman(unsigned short value);
unsigned short MacRoman2Unicode(unsigned short value);

// Opens the first `length` bytes of `url` in the desktop's handler; 0 on success.
long LaunchURL(const char* url, long length);
long LaunchURL(const unsigned char* url);

// has = 1 when the flavour is there, 0 when it is missing (result 0 both
// times); any other error is returned and `has` is left.
vorne::OSStatus ScrapHasFlavor(vorne::ScrapRef scrap, vorne::ScrapFlavorType type, unsigned char* has);
// The flavour's data in a new block the caller frees; 0 on success.
vorne::OSStatus GetScrapFlavorDataH(vorne::ScrapRef scrap, vorne::ScrapFlavorType type, char*** data);
