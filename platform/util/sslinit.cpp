/*
 * Runs OpenSSL's start-up and a trial client context under one once_flag and keeps the answer, so
 * a failed first attempt is not repeated.
 */
#include "sslinit.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <mutex>

bool ZYVInitializeSSL()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        const uint64_t options = OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS;
        if (OPENSSL_init_ssl(options, nullptr) != 1) {
            ERR_clear_error();
            return;
        }
        SSL_CTX* context = SSL_CTX_new(TLS_client_method());
        ready = context != nullptr;
        SSL_CTX_free(context);
        // Empties the thread's error queue, so that later calls do not find leftovers of the
        // trial.
        ERR_clear_error();
    });
    return ready;
}
