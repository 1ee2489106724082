/* A program of a library user: plays a song through the installed headers and pkg-config file. */
#define _POSIX_C_SOURCE 200809L
#include <warble/warble.h>

#include <stdio.h>
#include <time.h>

int main(int argc, char** argv) {
    if (argc != 2 || MTReadFile(argv[1]) != 1) return 2;
    MTSetTempo(5000);
    MTSetLoop(0);
    if (MTPlay() != 1 || MTGetLength() <= 0) return 3;
    MTSetPlayCount(MTGetLength() - 1920);
    struct timespec step = {0, 20 * 1000 * 1000};
    for (int i = 0; i < 500 && MTIsPlay(); ++i) nanosleep(&step, NULL);
    if (MTIsPlay()) return 4;
    printf("played %d ticks\n", (int)MTGetLength());
    return 0;
}
