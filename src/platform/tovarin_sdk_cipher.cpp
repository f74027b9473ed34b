/*
 * Encrypts text with DES in CBC mode, padding it to whole blocks and returning Base64 text; a key
 * that is not exactly one DES key long gives an empty string.
 */
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstring>

#include "engine/io/binary.h"
#include "platform/tovarin_sdk.h"

namespace tamber {

std::string TovarinSDK::Encrypt(std::string_view pToEncrypt, std::string_view sKey) {
  if (sKey.size() != DES_KEY_SIZE) return "";
  uint8_t chain[DES_BLOCK_SIZE];
  std::memcpy(chain, sKey.data(), sizeof chain);
  des_ctx cipher;
  des_set_key(&cipher, chain);

  // PKCS #7 padding.
  std::string bytes(pToEncrypt);
  // Runs from 1 to 8: five bytes get 3 more, while eight bytes get a whole block of 8, so there is
  // always padding to remove.
  const size_t padding = DES_BLOCK_SIZE - bytes.size() % DES_BLOCK_SIZE;
  bytes.append(padding, static_cast<char>(padding));

  auto* blocks = reinterpret_cast<uint8_t*>(bytes.data());
  cbc_encrypt(&cipher, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, chain,
              bytes.size(), blocks, blocks);
  return engine::EncodeBase64(bytes);
}

}  // namespace tamber
