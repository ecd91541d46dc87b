# Writes the service worker of one build: its cache is named by a hash of every file it keeps.
# cmake -DDIR=<bin> -DTEMPLATE=<sw.js.in> -DFILES="a;b;..." -P WebServiceWorker.cmake
set(hashes "")
set(list "'./'")
foreach(file ${FILES})
    file(SHA256 ${DIR}/${file} hash)
    string(APPEND hashes "${file}:${hash};")
    string(APPEND list ", '${file}'")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 BUILD)
set(FILES ${list})
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)
