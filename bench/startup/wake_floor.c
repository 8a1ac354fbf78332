/* Sleeps 100 ms at a time, a hundred times, and does nothing else: its CPU time is what waking
   ten times a second costs on this machine, the floor under the game's idle figure. */
#include <poll.h>

int main(void) {
    for (int i = 0; i < 100; ++i) poll(0, 0, 100);
    return 0;
}
