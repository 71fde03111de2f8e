# The message catalogue is compiled into the core as the bytes of the TSV file.
# Included from model/ so the generated source belongs to the model library.
set(catalogue_source ${CMAKE_CURRENT_LIST_DIR}/catalogue.tsv)
set(catalogue_output ${CMAKE_CURRENT_BINARY_DIR}/catalogue_data.cpp)
add_custom_command(
    OUTPUT ${catalogue_output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${catalogue_source} -DOUTPUT=${catalogue_output}
            -P ${CMAKE_CURRENT_LIST_DIR}/embed_catalogue.cmake
    DEPENDS ${catalogue_source} ${CMAKE_CURRENT_LIST_DIR}/embed_catalogue.cmake
    COMMENT "Embedding the message catalogue"
    VERBATIM)
target_sources(rqm47_model PRIVATE ${catalogue_output})
