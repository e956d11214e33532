/*
 * Encrypts credential text for storage and opens it again under one key per folder. Protect loads
 * the key, making it on first use, then seals the text with a random nonce and encodes both after
 * the prefix. Unprotect reverses those steps, but never makes a key. LoadKey comes first on both
 * encrypted paths and keeps the key in the object, so the file is read until one load succeeds and
 * not after that.
 */
#include "engine/platform/CredentialVault.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace brenmoor::engine {

namespace {

// read() may deliver fewer bytes than asked, so it is repeated until the buffer is full; an early
// end of file counts as failure.
bool ReadExactly(int fd, unsigned char* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, out + done, size - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool CredentialVault::LoadKey(bool create) {
    if (loaded_) return true;
    // sodium_init() returns 1 when the library is already initialized, so only a negative result
    // is a failure.
    if (sodium_init() < 0) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path path = folder_ / KeyFileName;
    // O_NOFOLLOW makes the open fail when the key's name is a symbolic link.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        // The checks use the open descriptor, not the path, so the file examined is the same one
        // that is read.
        bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
        if (!ok) lastError_ = "the credential key file " + path.string() + " is not a file of this user";
        if (ok && st.st_size != static_cast<off_t>(sizeof key_)) {
            ok = false;
            lastError_ = "the credential key file " + path.string() + " has " + std::to_string(st.st_size) +
                         " bytes instead of " + std::to_string(sizeof key_);
        }
        // A key readable by others is narrowed to the user again.
        if (ok && (st.st_mode & 077) != 0) ok = ::fchmod(fd, 0600) == 0;
        if (ok && !ReadExactly(fd, key_, sizeof key_)) {
            ok = false;
            lastError_ = "the credential key file " + path.string() + " could not be read";
        }
        ::close(fd);
        if (!ok) {
            // A failed read may have filled part of the key; it is wiped so that no partial key
            // stays in the object.
            sodium_memzero(key_, sizeof key_);
            return false;
        }
        loaded_ = true;
        return true;
    }
    // Unprotect arrives here with create false: a new random key could not open a value sealed
    // under another.
    if (!create) {
        lastError_ = "there is no credential key file";
        return false;
    }
    unsigned char fresh[sizeof key_];
    crypto_secretbox_keygen(fresh);
    // A temporary file of this process's own, whole before it is linked into place: two first
    // uses at once never link an empty or half-written key.
    std::string temp = (folder_ / (std::string(KeyFileName) + ".XXXXXX")).string();
    // The temporary file sits in the key's own folder because link() works only within one file
    // system.
    fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        lastError_ = "the credential key file could not be made in " + folder_.string();
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, fresh, sizeof fresh) == static_cast<ssize_t>(sizeof fresh) &&
              ::fsync(fd) == 0;
    // close() stands first so that the descriptor is closed even when the write has failed.
    ok = (::close(fd) == 0) && ok;
    // link() refuses to replace a key another process made first; then that key is used.
    ok = ok && (::link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(temp.c_str());
    sodium_memzero(fresh, sizeof fresh);
    if (!ok) {
        lastError_ = "the credential key file could not be written in " + folder_.string();
        return false;
    }
    // Reads back whichever key is now in place, this process's or another's. Passing false ends
    // the recursion after one step.
    return LoadKey(false);
}

std::optional<std::string> CredentialVault::Protect(std::string_view plain) {
    if (!LoadKey(true)) return std::nullopt;
    // The layout is a 24-byte nonce, then a 16-byte tag with the ciphertext. Ten characters of
    // text give 50 bytes, or 68 in base64.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = box.data();
    // Secret-box needs a different nonce for every message under one key; it is stored in front
    // because opening needs it again.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, key_);
    std::string out(Prefix);
    std::string b64(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length includes a terminating null, which is trimmed before appending.
    b64.resize(std::char_traits<char>::length(b64.c_str()));
    out += b64;
    return out;
}

std::optional<std::string> CredentialVault::Unprotect(std::string_view stored) {
    if (!IsProtected(stored)) return std::string(stored);
    if (!LoadKey(false)) return std::nullopt;
    std::string_view b64 = stored.substr(std::char_traits<char>::length(Prefix));
    if (b64.empty()) {
        lastError_ = "a protected value is empty";
        return std::nullopt;
    }
    std::vector<unsigned char> box(b64.size());
    size_t length = 0;
    // With no end pointer given, characters left over after the base64 text make the decoding
    // fail.
    if (sodium_base642bin(box.data(), box.size(), b64.data(), b64.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        lastError_ = "a protected value is not base64";
        return std::nullopt;
    }
    // Without this the subtraction below would wrap around. Exactly 40 bytes is valid and opens to
    // an empty string.
    if (length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        lastError_ = "a protected value is too short";
        return std::nullopt;
    }
    std::string plain(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // The tag is verified first, so altered bytes or a different key fail here instead of yielding
    // garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   box.data() + crypto_secretbox_NONCEBYTES, length - crypto_secretbox_NONCEBYTES,
                                   box.data(), key_) != 0) {
        lastError_ = "a protected value does not open with the key";
        return std::nullopt;
    }
    return plain;
}

}  // namespace brenmoor::engine
