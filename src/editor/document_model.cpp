// editor/document_model
