// An X server of the fewest words, for a probe that only asks which extensions a server
// offers: it listens on 127.0.0.1 (display 127.0.0.1:N, N its own), greets each client
// with one screen, and answers QueryExtension (present only for the extensions it was
// given), GetProperty (no such property) and GetInputFocus; other requests get nothing,
// which is right for the ones Xlib sends without waiting for a reply.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace xtest {

class StandInXServer {
public:
    // Null with `error` set when no display number of the range is free.
    static std::unique_ptr<StandInXServer> Start(std::vector<std::string> extensions, std::string& error) {
        int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int stop[2];
        if (listener < 0 || pipe2(stop, O_CLOEXEC) != 0) {
            error = "cannot make a socket for the stand-in X server";
            if (listener >= 0) close(listener);
            return nullptr;
        }
        // X servers of the tests (Xvfb) do not listen on TCP; the bind itself is what
        // claims a number against other tests doing the same.
        for (int number = 400; number < 1400; ++number) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(uint16_t(6000 + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(listener, 4) == 0)
                return std::unique_ptr<StandInXServer>(
                    new StandInXServer(listener, stop, "127.0.0.1:" + std::to_string(number), std::move(extensions)));
        }
        close(listener);
        close(stop[0]);
        close(stop[1]);
        error = "no display number from 400 to 1399 is free on 127.0.0.1";
        return nullptr;
    }

    ~StandInXServer() {
        close(stop_[1]);
        thread_.join();
        close(stop_[0]);
        close(listener_);
    }
    StandInXServer(const StandInXServer&) = delete;
    StandInXServer& operator=(const StandInXServer&) = delete;

    const std::string& display() const { return display_; }

private:
    StandInXServer(int listener, int stop[2], std::string display, std::vector<std::string> extensions)
        : listener_(listener), stop_{stop[0], stop[1]}, display_(std::move(display)),
          extensions_(std::move(extensions)) {
        thread_ = std::thread([this] { serve(); });
    }

    // Waits for `fd` to be readable; false once the server is stopped.
    bool ready(int fd) const {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        while (poll(fds, 2, -1) < 0) {
        }
        return !(fds[1].revents & (POLLIN | POLLHUP));
    }

    bool readAll(int fd, void* into, size_t size) const {
        auto* bytes = static_cast<uint8_t*>(into);
        for (size_t done = 0; done < size;) {
            if (!ready(fd)) return false;
            ssize_t n = read(fd, bytes + done, size - done);
            if (n <= 0) return false;
            done += size_t(n);
        }
        return true;
    }

    static bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
        for (size_t done = 0; done < bytes.size();) {
            ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return false;
            done += size_t(n);
        }
        return true;
    }

    void serve() {
        while (ready(listener_)) {
            int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            talk(client);
            close(client);
        }
    }

    // Little-endian words, as a client on this machine speaks them.
    static void Put16(std::vector<uint8_t>& out, uint32_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    }
    static void Put32(std::vector<uint8_t>& out, uint32_t v) {
        Put16(out, v & 0xFFFF);
        Put16(out, v >> 16);
    }
    static void Pad(std::vector<uint8_t>& out, size_t to) { out.resize(std::max(out.size(), to), 0); }
    static uint32_t Get16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

    // One screen of 640 x 480, depth 24, one TrueColor visual.
    static std::vector<uint8_t> Greeting() {
        const std::string vendor = "Zelph stand-in";  // 14 bytes, 16 padded
        std::vector<uint8_t> data;
        Put32(data, 1);           // release
        Put32(data, 0x00200000);  // resource id base
        Put32(data, 0x001FFFFF);  // resource id mask
        Put32(data, 0);           // motion buffer
        Put16(data, uint32_t(vendor.size()));
        Put16(data, 0xFFFF);  // longest request, in words
        for (uint8_t b : {1, 1, 0, 0, 32, 32, 8, 255}) data.push_back(b);  // screens, formats, orders, keycodes
        Pad(data, 32);
        data.insert(data.end(), vendor.begin(), vendor.end());
        Pad(data, 48);
        for (uint8_t b : {24, 32, 32}) data.push_back(b);  // the pixmap format
        Pad(data, 56);
        for (uint32_t v : {0x100u, 0x20u, 0xFFFFFFu, 0u, 0u}) Put32(data, v);  // root, colormap, white, black, masks
        for (uint32_t v : {640u, 480u, 169u, 127u, 1u, 1u}) Put16(data, v);
        Put32(data, 0x21);                                       // root visual
        for (uint8_t b : {0, 0, 24, 1}) data.push_back(b);      // backing, save-unders, depth, depths
        for (uint8_t b : {24, 0}) data.push_back(b);
        Put16(data, 1);  // visuals of depth 24
        Pad(data, data.size() + 4);
        Put32(data, 0x21);
        for (uint8_t b : {4, 8}) data.push_back(b);  // TrueColor, bits per colour
        Put16(data, 256);
        for (uint32_t mask : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0u}) Put32(data, mask);
        std::vector<uint8_t> out = {1, 0};
        Put16(out, 11);
        Put16(out, 0);
        Put16(out, uint32_t(data.size() / 4));
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }

    std::vector<uint8_t> Reply(uint32_t sequence, const uint8_t* request, const std::vector<uint8_t>& body) const {
        std::vector<uint8_t> out = {1, 0};
        Put16(out, sequence & 0xFFFF);
        Put32(out, 0);  // no words past the 32 bytes
        switch (request[0]) {
        case 98: {  // QueryExtension
            if (body.size() < 4) return {};
            std::string name(body.begin() + 4, body.begin() + 4 + std::min<size_t>(Get16(body.data()), body.size() - 4));
            auto found = std::find(extensions_.begin(), extensions_.end(), name);
            bool present = found != extensions_.end();
            out.push_back(present);
            out.push_back(present ? uint8_t(128 + (found - extensions_.begin())) : 0);
            break;
        }
        case 20:  // GetProperty: none
        case 43:  // GetInputFocus: none
            break;
        default: return {};
        }
        Pad(out, 32);
        return out;
    }

    void talk(int client) {
        uint8_t setup[12];
        if (!readAll(client, setup, sizeof setup) || setup[0] != 'l') return;
        size_t authorisation = (Get16(setup + 6) + 3) / 4 * 4 + (Get16(setup + 8) + 3) / 4 * 4;
        std::vector<uint8_t> skipped(authorisation);
        if (!readAll(client, skipped.data(), skipped.size()) || !writeAll(client, Greeting())) return;
        for (uint32_t sequence = 1;; ++sequence) {
            uint8_t header[4];
            if (!readAll(client, header, sizeof header)) return;
            size_t words = Get16(header + 2);
            std::vector<uint8_t> body(words > 1 ? (words - 1) * 4 : 0);
            if (words == 0 || !readAll(client, body.data(), body.size())) return;
            if (std::vector<uint8_t> reply = Reply(sequence, header, body); !reply.empty() && !writeAll(client, reply))
                return;
        }
    }

    int listener_;
    int stop_[2];
    std::string display_;
    std::vector<std::string> extensions_;
    std::thread thread_;
};

}  // namespace xtest
