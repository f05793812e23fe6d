# The shared-space store: its records, blob envelope, signing keys, statement verifier and client.
configure_file("${CMAKE_CURRENT_LIST_DIR}/TesselSigningKeyConfiguration.cpp.in"
               "${CMAKE_CURRENT_BINARY_DIR}/TesselSigningKeyConfiguration.cpp" @ONLY)

find_package(OpenSSL REQUIRED)

target_sources(TesselTransport PRIVATE
    "${CMAKE_CURRENT_LIST_DIR}/SpaceBlobEnvelope.h" "${CMAKE_CURRENT_LIST_DIR}/SpaceBlobEnvelope.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceRefusal.h" "${CMAKE_CURRENT_LIST_DIR}/SpaceRefusal.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceStoreError.h"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceState.h" "${CMAKE_CURRENT_LIST_DIR}/SpaceState.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SharedSpaces.h" "${CMAKE_CURRENT_LIST_DIR}/SharedSpaces.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpacePut.h" "${CMAKE_CURRENT_LIST_DIR}/SpacePut.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceStoredBlob.h"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceJoinRequest.h" "${CMAKE_CURRENT_LIST_DIR}/SpaceJoinRequest.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/TesselSigningKeyConfiguration.h"
    "${CMAKE_CURRENT_BINARY_DIR}/TesselSigningKeyConfiguration.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/TesselSigningKeys.h" "${CMAKE_CURRENT_LIST_DIR}/TesselSigningKeys.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/Ed25519Signature.h" "${CMAKE_CURRENT_LIST_DIR}/Ed25519Signature.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceJoinStatementVerifier.h" "${CMAKE_CURRENT_LIST_DIR}/SpaceJoinStatementVerifier.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceStoreClient.h" "${CMAKE_CURRENT_LIST_DIR}/SpaceStoreClient.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceStoreBodies.h" "${CMAKE_CURRENT_LIST_DIR}/SpaceStoreBodies.cpp"
)
target_link_libraries(TesselTransport PRIVATE OpenSSL::Crypto)
