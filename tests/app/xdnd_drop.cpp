// A minimal XDND drag source for the window tests: drops files on the window at a screen point the way a
// file manager does (enter, the file list on request, position, drop) and waits for the target to finish.
// Usage: xdnd_drop X Y FILE... (screen pixels, absolute paths). Exit status 0 once the target has answered
// the drop with XdndFinished, 1 otherwise.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <time.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Each name is interned once with only-if-exists False, so the server creates a missing atom
// instead of returning None. Source keeps a reference to this object, which therefore has to
// outlive it.
struct Atoms
{
    explicit Atoms(Display* d)
        : aware(XInternAtom(d, "XdndAware", False)), enter(XInternAtom(d, "XdndEnter", False)),
          position(XInternAtom(d, "XdndPosition", False)), status(XInternAtom(d, "XdndStatus", False)),
          drop(XInternAtom(d, "XdndDrop", False)), finished(XInternAtom(d, "XdndFinished", False)),
          selection(XInternAtom(d, "XdndSelection", False)), copy(XInternAtom(d, "XdndActionCopy", False)),
          uriList(XInternAtom(d, "text/uri-list", False))
    {
    }
    Atom aware, enter, position, status, drop, finished, selection, copy, uriList;
};

// The JUCE peer sets XdndAware on its top-level window.
bool isDndAware(Display* display, Window window, const Atoms& atoms)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The call also returns Success when the window lacks the property; the type, None in that
    // case, tells the two apart. One 32-bit unit is enough to read, since the value itself is not
    // looked at.
    const bool found = XGetWindowProperty(display, window, atoms.aware, 0, 1, False, AnyPropertyType, &type,
                                          &format, &count, &remaining, &data) == Success &&
                       type != None;
    if (data != nullptr)
        XFree(data);
    return found;
}

// The topmost drop-aware window under a screen point, or None.
Window findTarget(Display* display, Window root, int x, int y, const Atoms& atoms)
{
    // Descends from the root one child at a time and stops at the first aware window, so frames
    // without the property are passed through and a top-level wins over its own children. The root
    // itself is not tested.
    Window window = root;
    for (;;)
    {
        int localX = 0, localY = 0;
        Window child = None;
        if (!XTranslateCoordinates(display, root, window, x, y, &localX, &localY, &child) || child == None)
            return None;
        window = child;
        if (isDndAware(display, window, atoms))
            return window;
    }
}

std::string fileUri(const std::string& path)
{
    std::string uri = "file://";
    for (unsigned char c : path)
    {
        if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr)
        {
            uri += (char)c;
        }
        else
        {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

void sendToTarget(Display* display, Window target, Window source, Atom type, long l1, long l2, long l3,
                  long l4)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    // The source window goes first in each of these messages; the meaning of the other four values
    // depends on the type.
    event.xclient.data.l[0] = (long)source;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    // With an empty event mask the server delivers to the client that created the target window.
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// The drag's side of the conversation: hands out the file list and counts the target's answers.
struct Source
{
    Display* display;
    Window window;
    const Atoms& atoms;
    std::string uriList;
    // Counted rather than flagged, so that main can tell the answer to its position from an
    // earlier status.
    int statusCount = 0, listsGiven = 0;
    bool finished = false;

    void handle(const XEvent& event)
    {
        if (event.type == SelectionRequest)
        {
            const auto& request = event.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            // None means refused, and it stays so for a target other than text/uri-list.
            reply.xselection.property = None;
            if (request.target == atoms.uriList)
            {
                // The data has to be on the requestor's window before the notify goes out, since
                // the notify tells it to read the property.
                XChangeProperty(display, request.requestor, request.property, atoms.uriList, 8,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(uriList.data()),
                                (int)uriList.size());
                reply.xselection.property = request.property;
                ++listsGiven;
            }
            XSendEvent(display, request.requestor, False, NoEventMask, &reply);
            XFlush(display);
        }
        else if (event.type == ClientMessage && event.xclient.message_type == atoms.status)
        {
            // Whether the target accepts is not read; a refusing status counts as well.
            ++statusCount;
        }
        else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished)
        {
            finished = true;
        }
    }

    // Handles events until the condition holds or the time is up.
    template <typename Condition> bool waitFor(Condition condition, int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!condition())
        {
            // Only queued events are read, because XNextEvent on an empty queue would block past
            // the deadline.
            while (XPending(display) > 0)
            {
                XEvent event;
                XNextEvent(display, &event);
                handle(event);
            }
            // Checked again before the clock, so events that arrived just before the deadline
            // still count.
            if (condition())
                break;
            if (std::chrono::steady_clock::now() > end)
                return false;
            struct timespec pause = {0, 5 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        return true;
    }
};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: %s X Y FILE...\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const Atoms atoms(display);
    const Window root = DefaultRootWindow(display);
    const Window target = findTarget(display, root, x, y, atoms);
    if (target == None)
    {
        std::fprintf(stderr, "no drop target at %d,%d\n", x, y);
        return 1;
    }

    // The window is never mapped; it only gives the drag an identity and an owner for the
    // selection. Selection requests and client messages reach it without an XSelectInput.
    Source source{display, XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0), atoms, {}};
    for (int i = 3; i < argc; ++i)
        source.uriList += fileUri(argv[i]) + "\r\n";
    // Ownership comes before the enter message, since the target may ask for the selection as soon
    // as it sees that message.
    XSetSelectionOwner(display, atoms.selection, source.window, CurrentTime);

    // Version 3, at most three types, listed in the message itself.
    sendToTarget(display, target, source.window, atoms.enter, 3L << 24, (long)atoms.uriList, None, None);
    if (!source.waitFor([&] { return source.listsGiven > 0 && source.statusCount > 0; }, 3000))
    {
        std::fprintf(stderr, "the target did not ask for the files\n");
        return 1;
    }

    const int statusBefore = source.statusCount;
    // Screen x goes in the upper 16 bits and y in the lower: 640,480 is sent as 0x028001E0.
    sendToTarget(display, target, source.window, atoms.position, 0, ((long)x << 16) | y, CurrentTime,
                 (long)atoms.copy);
    if (!source.waitFor([&] { return source.statusCount > statusBefore; }, 3000))
    {
        std::fprintf(stderr, "the target did not answer the position\n");
        return 1;
    }

    // The target may still ask for the list after the drop, so events have to be handled until
    // XdndFinished arrives.
    sendToTarget(display, target, source.window, atoms.drop, 0, CurrentTime, 0, 0);
    if (!source.waitFor([&] { return source.finished; }, 3000))
    {
        std::fprintf(stderr, "the target did not finish the drop\n");
        return 1;
    }
    XDestroyWindow(display, source.window);
    XCloseDisplay(display);
    return 0;
}
