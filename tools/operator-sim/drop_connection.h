// Ending a request's connection without any answer.
#pragma once

namespace operator_sim {

// cpp-httplib gives handlers no socket, so the connection is found among the process's
// open sockets by its two end points and shut down; the library's own write then fails
// and it closes the socket as usual. Returns false when no such socket was found.
bool DropConnection(int local_port, const char* remote_addr, int remote_port);

}  // namespace operator_sim
