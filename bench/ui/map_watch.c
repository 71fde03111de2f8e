/* Launches a program and waits until the X server maps a top-level window whose title contains
 * a given text. Prints, as key=value lines:
 *   map_us  microseconds from the launch to that map
 *   rss_kb  the program's resident set SETTLE_MS milliseconds after the map (idle memory)
 * then ends the program. Usage: map_watch TITLE SETTLE_MS PROGRAM [ARGUMENTS...]
 * Exit status 1 when no such window appears within 20 seconds. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long NowUs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

/* The window's title as UTF-8 (_NET_WM_NAME, else WM_NAME); the caller frees it. */
static char* TitleOf(Display* display, Window window) {
    const Atom names[2] = {XInternAtom(display, "_NET_WM_NAME", False), XA_WM_NAME};
    for (int i = 0; i < 2; ++i) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = NULL;
        if (XGetWindowProperty(display, window, names[i], 0, 1024, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            data != NULL) {
            if (count > 0 && format == 8) {
                char* title = malloc(count + 1);
                memcpy(title, data, count);
                title[count] = '\0';
                XFree(data);
                return title;
            }
            XFree(data);
        }
    }
    return NULL;
}

static long ResidentKb(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* status = fopen(path, "r");
    if (status == NULL) {
        return -1;
    }
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, status) != NULL) {
        if (sscanf(line, "VmRSS: %ld", &kb) == 1) {
            break;
        }
    }
    fclose(status);
    return kb;
}

int main(int argc, char* argv[]) {
    if (argc < 4) {
        fprintf(stderr, "usage: map_watch TITLE SETTLE_MS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const char* wanted = argv[1];
    const long settleMs = atol(argv[2]);
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "map_watch: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const long long start = NowUs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    long long mapped = -1;
    const int fd = ConnectionNumber(display);
    while (mapped < 0 && NowUs() - start < 20000000) {
        if (XPending(display) == 0) {
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(fd, &ready);
            struct timeval wait = {0, 100000};
            select(fd + 1, &ready, NULL, NULL, &wait);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.event != root) {
            continue;
        }
        const long long at = NowUs();
        char* title = TitleOf(display, event.xmap.window);
        if (title != NULL && strstr(title, wanted) != NULL) {
            mapped = at;
        }
        free(title);
    }
    long rss = -1;
    if (mapped >= 0) {
        struct timespec settle = {settleMs / 1000, (settleMs % 1000) * 1000000};
        nanosleep(&settle, NULL);
        rss = ResidentKb(child);
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(display);
    if (mapped < 0) {
        fprintf(stderr, "map_watch: no window titled \"%s\" appeared\n", wanted);
        return 1;
    }
    printf("map_us=%lld\nrss_kb=%ld\n", mapped - start, rss);
    return 0;
}
