# The message catalogue is compiled into the core as the bytes of the TSV file, and its names
# become `enum class TextId` in the generated header "model/text_id.h".
# Included from model/ so the generated files belong to the model library.
set(catalogue_source ${CMAKE_CURRENT_LIST_DIR}/catalogue.tsv)
set(catalogue_output ${CMAKE_CURRENT_BINARY_DIR}/catalogue_data.cpp)
set(catalogue_include ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(catalogue_header ${catalogue_include}/model/text_id.h)
add_custom_command(
    OUTPUT ${catalogue_output} ${catalogue_header}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${catalogue_source} -DOUTPUT=${catalogue_output}
            -DHEADER=${catalogue_header} -P ${CMAKE_CURRENT_LIST_DIR}/embed_catalogue.cmake
    DEPENDS ${catalogue_source} ${CMAKE_CURRENT_LIST_DIR}/embed_catalogue.cmake
    COMMENT "Generating the message catalogue and its TextId enum"
    VERBATIM)
target_sources(rqm47_model PRIVATE ${catalogue_output} ${catalogue_header})
target_include_directories(rqm47_model PUBLIC ${catalogue_include})
