#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace t4200::update {

// Ed25519 keys and detached signatures of the update feed. Keys and signatures travel as one line
// of standard base64 each (the installation file's public_key, the secret key file, the ".sig"
// file).
struct FeedKeyPair {
    QByteArray secretBase64;
    QByteArray publicBase64;
};

FeedKeyPair MakeFeedKeyPair();

// The detached signature of `message` in base64, or nothing when `secretBase64` is not a secret
// key.
std::optional<QByteArray> SignFeed(QByteArrayView message, QByteArrayView secretBase64);

// True only when `signatureBase64` (surrounding blanks allowed) is a valid signature of `message`
// made with the secret half of `publicBase64`.
bool VerifyFeedSignature(QByteArrayView message, QByteArrayView signatureBase64,
                         QByteArrayView publicBase64);

// True when `publicBase64` decodes to a public key at all (checked before any network access).
bool IsFeedPublicKey(QByteArrayView publicBase64);

}  // namespace t4200::update
