/* Starts a program and prints the milliseconds from its start to the mapping of its top-level
   window of the given name, then the program's pid. The map is seen as a MapNotify on the root
   window, so the figure has no polling delay in it. The program is left running, its output
   sent to /dev/null.
   Usage: first_map NAME PROGRAM [ARGS...] */
#include <X11/Xlib.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int named(Display* dpy, Window w, const char* want) {
    char* name = NULL;
    int match = XFetchName(dpy, w, &name) && name && strcmp(name, want) == 0;
    if (name) XFree(name);
    return match;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: first_map NAME PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "first_map: no X display\n");
        return 1;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
    double start = now_ms();
    pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    for (;;) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == MapNotify && named(dpy, e.xmap.window, argv[1])) break;
    }
    printf("%.1f %d\n", now_ms() - start, (int)pid);
    return 0;
}
