/* The WAV exports of libwarble.so: 31 slots (numbers outside 0..30 are limited into range) of
 * sounds with one or more copies. Empty slots answer with the slot number unless noted. */
#ifndef WARBLE_WARBLE_WAVE_H
#define WARBLE_WARBLE_WAVE_H

#include <stdint.h>

#ifndef WARBLE_API
#define WARBLE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

WARBLE_API int32_t WBInit(void* window, int32_t unused);                         /* 1 device open, 0 none */
WARBLE_API int32_t WBEnd(void);                                                  /* the previous ready flag */
WARBLE_API int32_t WBReadFile(int32_t slot, const char* path, int32_t copies);   /* 1 first load */
WARBLE_API int32_t WBReadBytes(int32_t slot, const void* image, int32_t copies); /* as WBReadFile */
WARBLE_API int32_t WBPlay(int32_t slot);                                         /* 1 a copy started */
WARBLE_API int32_t WBPlayEx(int32_t slot, int32_t pan, int32_t volume, int32_t flags);
WARBLE_API int32_t WBLoop(int32_t slot);                          /* one-copy slots only */
WARBLE_API int32_t WBStop(int32_t slot, int32_t mode);            /* mode 1: pause a one-copy slot */
WARBLE_API int32_t WBPitch(int32_t slot, int32_t change);         /* copies changed */
WARBLE_API int32_t WBSetPitch(int32_t slot, int32_t rate);        /* copies changed */
WARBLE_API int32_t WBGetPitch(int32_t slot);                      /* Hz; 0 for an empty slot */
WARBLE_API int32_t WBPan(int32_t slot, int32_t change);           /* copies changed */
WARBLE_API int32_t WBSetPan(int32_t slot, int32_t pan);           /* copies changed */
WARBLE_API int32_t WBVolume(int32_t slot, int32_t change);        /* copies changed */
WARBLE_API int32_t WBSetVolume(int32_t slot, int32_t volume);     /* copies changed */
WARBLE_API int32_t WBGetPosition(int32_t slot);                   /* bytes; 0 empty, -1 never loaded */
WARBLE_API int32_t WBSetPosition(int32_t slot, int32_t position); /* 0 set */
WARBLE_API int32_t WBGetBufferSize(int32_t slot);                 /* bytes; 0 for an empty slot */

#ifdef __cplusplus
}
#endif

#endif
