// Times a program's windows as the X server sees them: starts the program itself, so that the
// clock starts at the exec, and prints when each top-level window is mapped, in milliseconds
// since the exec, with its title. Stops (and ends the program) at the first window whose title
// contains the text given with --until, or at the first window of all without it.
//
//   map_watch [--until TEXT] [--timeout SECONDS] -- program [arguments...]
//
// Needs no window manager: under a bare Xvfb a top-level window is a child of the root window,
// so the root's substructure events report its map.

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::string windowTitle(xcb_connection_t *x, xcb_window_t window)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(x, cookie, nullptr);
    if (!reply)
        return {};
    const std::string title(static_cast<const char *>(xcb_get_property_value(reply)),
                            size_t(xcb_get_property_value_length(reply)));
    free(reply);
    return title;
}

int usage()
{
    fprintf(stderr, "usage: map_watch [--until TEXT] [--timeout SECONDS] -- program [arguments...]\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    const char *until = nullptr;
    double timeoutMs = 30000;
    int first = 1;
    for (; first < argc && strcmp(argv[first], "--") != 0; ++first) {
        if (!strcmp(argv[first], "--until") && first + 1 < argc)
            until = argv[++first];
        else if (!strcmp(argv[first], "--timeout") && first + 1 < argc)
            timeoutMs = atof(argv[++first]) * 1000;
        else
            return usage();
    }
    if (first + 1 >= argc)
        return usage();
    char **command = argv + first + 1;

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        fprintf(stderr, "map_watch: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that the server is listening before the program can map anything.
    if (xcb_generic_error_t *error =
            xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask))) {
        fprintf(stderr, "map_watch: cannot watch the root window (error %d)\n", error->error_code);
        return 1;
    }

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        fprintf(stderr, "map_watch: cannot run %s: %s\n", command[0], strerror(errno));
        _exit(127);
    }

    int status = 1;
    pollfd watched{xcb_get_file_descriptor(x), POLLIN, 0};
    for (;;) {
        const double left = timeoutMs - (nowMs() - start);
        if (left <= 0) {
            fprintf(stderr, "map_watch: timed out\n");
            break;
        }
        xcb_generic_event_t *event = xcb_poll_for_event(x);
        if (!event) {
            if (xcb_connection_has_error(x))
                break;
            poll(&watched, 1, int(left) + 1);
            continue;
        }
        const double at = nowMs() - start;
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (map->event == root && !map->override_redirect) {
                const std::string title = windowTitle(x, map->window);
                printf("%.1f map %s\n", at, title.c_str());
                fflush(stdout);
                if (!until || title.find(until) != std::string::npos) {
                    free(event);
                    status = 0;
                    break;
                }
            }
        }
        free(event);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(x);
    return status;
}
