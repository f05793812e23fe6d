find_package(OpenSSL REQUIRED)

target_sources(TesselTransportTests PRIVATE
    "${CMAKE_CURRENT_LIST_DIR}/SpaceBlobEnvelopeTest.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceRecordsTest.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/TesselSigningKeysTest.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceJoinStatementVerifierTest.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceStoreClientTest.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceStoreServiceTest.cpp"
)
# The verifier's tests sign statements with a key pair of their own.
target_link_libraries(TesselTransportTests PRIVATE OpenSSL::Crypto)
