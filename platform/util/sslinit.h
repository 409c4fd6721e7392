// Secure-socket start-up of the process.
#pragma once

// Makes OpenSSL ready for secure connections: loads its algorithms and error texts and checks that a
// TLS client context can be made. The work is done once per process; every call answers whether
// OpenSSL is ready. Safe to call from any thread.
bool ZYVInitializeSSL();
