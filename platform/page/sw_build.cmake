# Writes DIR/sw.js from TEMPLATE: the service worker of the page in DIR, with FILES (paths
# in DIR) and the SHA-256 of each, and the build's version, a hash of those.
foreach(file ${FILES})
  file(SHA256 ${DIR}/${file} hash)
  list(APPEND entries "\"${file}\": \"${hash}\"")
endforeach()
list(JOIN entries ",\n  " ZELPH_FILES)
set(ZELPH_FILES "{\n  ${ZELPH_FILES}\n}")
string(SHA256 ZELPH_BUILD "${ZELPH_FILES}")
string(SUBSTRING ${ZELPH_BUILD} 0 16 ZELPH_BUILD)
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)
