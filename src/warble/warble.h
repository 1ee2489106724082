/* The exports of libwarble.so: unmangled C functions with 32-bit integer arguments and results
 * (addresses are pointers). The program binds them by name with dlsym; the names are the
 * contract. No export throws. */
#ifndef WARBLE_WARBLE_H
#define WARBLE_WARBLE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define WARBLE_API __attribute__((visibility("default")))

/* ---- MIDI: one song at a time, played on the library's own timer thread. */
WARBLE_API int32_t MTReadFile(const char* path);               /* 1 read (song or not), 0 cannot open */
WARBLE_API int32_t MTReadBytes(const void* image);             /* a complete file image; 1 */
WARBLE_API int32_t MTPlay(void);                               /* 1, 0 without a song */
WARBLE_API int32_t MTCont(void);                               /* 1, 0 when playing or no song */
WARBLE_API int32_t MTStop(void);                               /* 1, 0 without a song */
WARBLE_API int32_t MTFadeIn(int32_t ms);                       /* 1, 0 without a song */
WARBLE_API int32_t MTFadeOut(int32_t ms);                      /* 1, 0 without a song */
WARBLE_API int32_t MTSetLoop(int32_t flag);                    /* low byte counts; returns 0 */
WARBLE_API int32_t MTSetLoopTop(int32_t fileTicks);            /* returns 0 */
WARBLE_API int32_t MTSetLoopLast(int32_t fileTicks);           /* 0 or below: none; returns 0 */
WARBLE_API int32_t MTSetTempo(int32_t percent);                /* returns 0 */
WARBLE_API int32_t MTSetKey(int32_t semitones);                /* returns 0 */
WARBLE_API int32_t MTSetVolume(int32_t percent);               /* returns 0 */
WARBLE_API int32_t MTSetPlayCount(int32_t fileTicks);          /* seeks and plays on; returns 0 */
WARBLE_API int32_t MTGetPlayCount(void);                       /* position in file ticks */
WARBLE_API int32_t MTGetLength(void);                          /* song length in file ticks */
WARBLE_API int32_t MTGetTempo(void);                           /* beats per minute */
WARBLE_API void* MTGetPlayInfo(int32_t channel, void* info24); /* fills 24 bytes; returns info24 */
WARBLE_API int32_t MTGetTitle(void* buffer256);                /* title length; copies it when given */
WARBLE_API void* MTGetHeader(void* header10);                  /* fills 10 bytes; returns header10 */
WARBLE_API int32_t MTIsPlay(void);                             /* 1 while playing */
WARBLE_API int32_t MTSendShortMsg(int32_t message); /* status, data 1, data 2 from the low byte; 1 */
WARBLE_API int32_t MTSendLongMsg(const void* bytes, int32_t length); /* 0 sent or no output */

#ifdef __cplusplus
}
#endif

/* The wave half of the interface. */
#include "warble/warble_wave.h"

#endif
