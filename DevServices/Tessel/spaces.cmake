# The signing keys and the shared-space store of the development service.
target_sources(TesselDevService PRIVATE
    "${CMAKE_CURRENT_LIST_DIR}/SpaceAreas.h" "${CMAKE_CURRENT_LIST_DIR}/SpaceAreas.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SigningKeysArea.h" "${CMAKE_CURRENT_LIST_DIR}/SigningKeysArea.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceStoreArea.h" "${CMAKE_CURRENT_LIST_DIR}/SpaceStoreArea.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceStoreJoining.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/SpaceStoreState.cpp"
)
