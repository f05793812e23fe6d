#pragma once

// One message of the decoder's protocol over its socket pair, with the descriptors passed beside
// it. The program and its decoder both send and receive through these, so that each side reads a
// message's true size and takes every descriptor that came, closing those it did not ask for
// rather than leaving them queued.

#include "Platform/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <span>

#include <sys/socket.h>

namespace platform::messagesocket {

// The most descriptors one message is read with; more are cut, and so is the message.
inline constexpr size_t mostDescriptors = 8;

// The bytes sent, or -1 with errno.
inline ssize_t send(int socket, const void *message, size_t bytes, std::span<const int> descriptors = {})
{
    iovec part{const_cast<void *>(message), bytes};
    alignas(cmsghdr) char control[CMSG_SPACE(mostDescriptors * sizeof(int))] = {};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    if (!descriptors.empty() && descriptors.size() <= mostDescriptors) {
        header.msg_control = control;
        header.msg_controllen = CMSG_SPACE(descriptors.size() * sizeof(int));
        cmsghdr *rights = CMSG_FIRSTHDR(&header);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        rights->cmsg_len = CMSG_LEN(descriptors.size() * sizeof(int));
        std::memcpy(CMSG_DATA(rights), descriptors.data(), descriptors.size_bytes());
    }
    ssize_t sent = 0;
    do {
        sent = ::sendmsg(socket, &header, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

struct Received
{
    // The message's true size, also past the room it was read into; 0 once the other end closed;
    // -1 with errno.
    ssize_t bytes = -1;
    // Every descriptor that came with it, also those closed here.
    size_t descriptors = 0;
    // More descriptors or other control data came than were read.
    bool cut = false;
};

// One message into `message`, at most `bytes` of it; its first descriptors into `descriptors`, the
// rest closed. `flags` go to recvmsg beside those asked here.
inline Received receive(int socket, void *message, size_t bytes, std::span<FileDescriptor> descriptors, int flags = 0)
{
    iovec part{message, bytes};
    alignas(cmsghdr) char control[CMSG_SPACE(mostDescriptors * sizeof(int))];
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    Received received;
    do {
        received.bytes = ::recvmsg(socket, &header, flags | MSG_TRUNC | MSG_CMSG_CLOEXEC);
    } while (received.bytes < 0 && errno == EINTR);
    if (received.bytes < 0)
        return received;
    received.cut = (header.msg_flags & MSG_CTRUNC) != 0;
    for (cmsghdr *rights = CMSG_FIRSTHDR(&header); rights; rights = CMSG_NXTHDR(&header, rights)) {
        if (rights->cmsg_level != SOL_SOCKET || rights->cmsg_type != SCM_RIGHTS) {
            received.cut = true;
            continue;
        }
        const size_t count = (rights->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t index = 0; index < count; ++index, ++received.descriptors) {
            int descriptor = -1;
            std::memcpy(&descriptor, CMSG_DATA(rights) + index * sizeof(int), sizeof descriptor);
            if (received.descriptors < descriptors.size())
                descriptors[received.descriptors].reset(descriptor);
            else
                ::close(descriptor);
        }
    }
    return received;
}

} // namespace platform::messagesocket
