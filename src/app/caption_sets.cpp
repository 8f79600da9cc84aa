// app/caption_sets
