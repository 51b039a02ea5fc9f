# AddressSanitizer and UndefinedBehaviorSanitizer for every target of the
# build, tests included. A sanitizer build stops at the first finding.
option(QUILLMAR_SANITIZE "Build with AddressSanitizer and UBSan" OFF)

if(QUILLMAR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
