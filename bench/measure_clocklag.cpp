// Watches a screen region (the board's clock) from outside the program and reports, for each
// change of its pixels, how long after the wall clock's tenth began it reached the screen;
// optionally also when a sound starts on a PulseAudio sink, recorded from the sink's monitor.
//
//   measure_clocklag X Y W H SECONDS [SINK] > changes.txt
//
// Each change is printed as "change <ms since the epoch> <resolution ms>", the sound's start
// as "onset <ms since the epoch> <resolution ms>". The time of a change is when the first
// grab that showed it returned; the change happened after the grab before it was sent, so
// the resolution is the time between the two, and the lag is never under-reported. The
// sound's start is the end of the read that brought its first loud sample, less the samples
// after it; the monitor's own latency (asked for 5 ms) can only add to the figure.
//
// Uses the X server's shared-memory grab (MIT-SHM), so it must run on the same machine as the
// X server; under Xvfb the grabbed pixels are exactly what a screen shows.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

std::uint64_t hashBytes(const char *data, std::size_t n)
{
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 1099511628211ull;
    }
    return h;
}

std::atomic<bool> g_stop{false};

// Reads the sink's monitor as 48 kHz mono 16-bit samples and prints the first moment the sound
// rises above the threshold after the recording started quiet.
void recordOnset(const std::string &sink)
{
    constexpr int Rate = 48000;
    constexpr int Threshold = 2000; // of 32767: well above the null sink's silence (0)
    const std::string command = "parec -d '" + sink + ".monitor' --raw --format=s16le --channels=1 --rate="
        + std::to_string(Rate) + " --latency-msec=5 2>/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe) {
        std::fprintf(stderr, "cannot start parec\n");
        return;
    }
    const int fd = fileno(pipe);
    short buffer[240]; // 5 ms
    double lastRead = nowMs();
    bool found = false;
    while (!g_stop.load()) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            break;
        }
        const double t = nowMs();
        const int samples = int(got / 2);
        if (!found) {
            for (int i = 0; i < samples; ++i) {
                if (std::abs(int(buffer[i])) > Threshold) {
                    const double onset = t - double(samples - i) * 1000.0 / Rate;
                    std::printf("onset %.3f %.3f\n", onset, t - lastRead);
                    std::fflush(stdout);
                    found = true;
                    break;
                }
            }
        }
        lastRead = t;
    }
    pclose(pipe);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s X Y W H SECONDS [SINK]\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int w = std::atoi(argv[3]);
    const int h = std::atoi(argv[4]);
    const double seconds = std::atof(argv[5]);
    const std::string sink = argc > 6 ? argv[6] : "";
    if (w <= 0 || h <= 0 || seconds <= 0) {
        std::fprintf(stderr, "bad region or duration\n");
        return 2;
    }

    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    if (!XShmQueryExtension(dpy)) {
        std::fprintf(stderr, "the X server has no MIT-SHM\n");
        return 1;
    }
    const int screen = DefaultScreen(dpy);
    XShmSegmentInfo shm{};
    XImage *image = XShmCreateImage(dpy, DefaultVisual(dpy, screen), unsigned(DefaultDepth(dpy, screen)),
                                    ZPixmap, nullptr, &shm, unsigned(w), unsigned(h));
    if (!image) {
        std::fprintf(stderr, "cannot create the image\n");
        return 1;
    }
    shm.shmid = shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * std::size_t(h), IPC_CREAT | 0600);
    shm.shmaddr = image->data = static_cast<char *>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    if (shm.shmid < 0 || shm.shmaddr == reinterpret_cast<char *>(-1) || !XShmAttach(dpy, &shm)) {
        std::fprintf(stderr, "cannot share memory with the X server\n");
        return 1;
    }
    XSync(dpy, False);
    shmctl(shm.shmid, IPC_RMID, nullptr); // gone once both sides detach

    std::thread audio;
    if (!sink.empty())
        audio = std::thread(recordOnset, sink);

    const Window root = RootWindow(dpy, screen);
    const std::size_t bytes = std::size_t(image->bytes_per_line) * std::size_t(h);
    const double end = nowMs() + seconds * 1000.0;
    std::uint64_t last = 0;
    bool first = true;
    double previousSent = nowMs();
    long grabs = 0;
    double worstGap = 0;
    while (true) {
        const double sent = nowMs();
        if (sent > end)
            break;
        if (!XShmGetImage(dpy, root, image, x, y, AllPlanes)) {
            std::fprintf(stderr, "grab failed\n");
            break;
        }
        const double back = nowMs();
        ++grabs;
        worstGap = std::fmax(worstGap, back - previousSent);
        const std::uint64_t hash = hashBytes(image->data, bytes);
        if (!first && hash != last) {
            std::printf("change %.3f %.3f\n", back, back - previousSent);
            std::fflush(stdout);
        }
        first = false;
        last = hash;
        previousSent = sent;
        // A short pause keeps the grabbing from starving the program being measured.
        usleep(300);
    }
    std::printf("grabs %ld %.3f\n", grabs, worstGap);
    g_stop.store(true);
    if (audio.joinable()) {
        // parec blocks in read until more sound arrives; the null sink keeps sending silence.
        audio.join();
    }
    XShmDetach(dpy, &shm);
    shmdt(shm.shmaddr);
    image->data = nullptr; // not Xlib's to free
    XDestroyImage(image);
    XCloseDisplay(dpy);
    return 0;
}
