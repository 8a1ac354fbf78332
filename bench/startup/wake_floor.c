/* Sleeps 100 ms at a time, a hundred times, and does nothing else: its CPU time is what waking
   ten times a second costs on this machine, the floor under the game's idle figure. Prints the
   milliseconds of CPU the loop used (its own start-up not counted). */
#include <poll.h>
#include <stdio.h>
#include <sys/resource.h>

static double cpu_ms(void) {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

int main(void) {
    double start = cpu_ms();
    for (int i = 0; i < 100; ++i) poll(0, 0, 100);
    printf("%.1f\n", cpu_ms() - start);
    return 0;
}
