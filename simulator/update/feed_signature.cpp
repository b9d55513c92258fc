/*
 * Makes Ed25519 key pairs with libsodium, signs messages and checks signatures against a public
 * key. Keys and signatures enter and leave as base64 while libsodium works on raw bytes, so
 * incoming text first passes DecodeBase64, which also enforces the exact length. Functions that
 * call libsodium's signing code initialise the library first and throw when that fails; malformed
 * text is reported through the return value instead.
 */
#include "update/feed_signature.h"

#include <sodium.h>

#include <stdexcept>

namespace t4200::update {
namespace {

void InitializeSodium() {
    // sodium_init returns 1 when the library is already initialised, so repeated calls pass; only
    // a negative result is a failure.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot be initialised");
    }
}

std::optional<QByteArray> DecodeBase64(QByteArrayView text, qsizetype size) {
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toByteArray(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // The libsodium calls take bare pointers and read a fixed number of bytes, so a wrong length
    // must stop here. A public key is 32 bytes, 44 characters of base64; a secret key or a
    // signature is 64 bytes, 88 characters.
    if (!decoded || decoded.decoded.size() != size) {
        return std::nullopt;
    }
    return decoded.decoded;
}

const unsigned char* Bytes(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

}  // namespace

FeedKeyPair MakeFeedKeyPair() {
    InitializeSodium();
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
    FeedKeyPair pair{secretKey.toBase64(), publicKey.toBase64()};
    // Wipes the raw key before its memory is freed; unlike a plain memset, this call is not
    // optimised away.
    sodium_memzero(secretKey.data(), static_cast<size_t>(secretKey.size()));
    return pair;
}

std::optional<QByteArray> SignFeed(QByteArrayView message, QByteArrayView secretBase64) {
    InitializeSodium();
    auto secretKey = DecodeBase64(secretBase64, crypto_sign_SECRETKEYBYTES);
    if (!secretKey) {
        return std::nullopt;
    }
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.data()),
                         static_cast<unsigned long long>(message.size()), Bytes(*secretKey));
    sodium_memzero(secretKey->data(), static_cast<size_t>(secretKey->size()));
    return signature.toBase64();
}

bool VerifyFeedSignature(QByteArrayView message, QByteArrayView signatureBase64,
                         QByteArrayView publicBase64) {
    InitializeSodium();
    const auto publicKey = DecodeBase64(publicBase64, crypto_sign_PUBLICKEYBYTES);
    const auto signature = DecodeBase64(signatureBase64, crypto_sign_BYTES);
    if (!publicKey || !signature) {
        return false;
    }
    return crypto_sign_verify_detached(
               Bytes(*signature), reinterpret_cast<const unsigned char*>(message.data()),
               static_cast<unsigned long long>(message.size()), Bytes(*publicKey)) == 0;
}

bool IsFeedPublicKey(QByteArrayView publicBase64) {
    return DecodeBase64(publicBase64, crypto_sign_PUBLICKEYBYTES).has_value();
}

}  // namespace t4200::update
