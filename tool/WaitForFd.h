#pragma once

// Standard input or output may come non-blocking from whoever shares it with
// the tool (a parent that set O_NONBLOCK on a pipe or terminal); then a read
// or write answers EAGAIN instead of waiting, and the tool waits here.

// Waits until `fd` is ready for `events` (POLLIN or POLLOUT). Returns false,
// with errno set, only when it cannot wait.
bool WaitForFd(int fd, short events);
